/*
 * Copies, at construction, the function pointer held in each slot of VectorFunctionTable, so a
 * test can keep one level's functions and still call or compare them after another level has been
 * installed. Each field's default initializer reads the table's slot of the same name when the
 * object is built, not when the type is defined. slots() flattens the 38 pointers into a vector in
 * table order, so two whole sets can be compared with one equality test or scanned for null. A
 * slot added to the table needs both a field here and an entry in slots(), or the comparisons will
 * not cover it.
 */
#pragma once

#include <vectorlib/VectorFunctionTable.h>

#include <vector>

namespace veskar::testing
{
/** A copy of all 38 slots, to call one level's functions while another is in force. */
struct VectorFunctionSet
{
    using T = VectorFunctionTable;

    // The value read is whatever level is in force at construction: a set built before a call to
    // initVectorFunctions keeps the earlier level's pointers afterwards, which is how the tests
    // hold a platform set and a generic set side by side.
    T::Allocate allocate = T::allocate;
    T::Free free = T::free;
    T::SetZero setZero = T::setZero;
    T::FindExtreme findMaximum = T::findMaximum;
    T::FindExtreme findMinimum = T::findMinimum;
    T::Reduce mean = T::mean;
    T::Reduce standardDeviation = T::standardDeviation;
    T::Reduce rms = T::rms;
    T::Binary maxEvery = T::maxEvery;
    T::Binary add = T::add;
    T::WithConstant addConstant = T::addConstant;
    T::Binary subtract = T::subtract;
    T::Binary multiply = T::multiply;
    T::WithConstant multiplyConstant = T::multiplyConstant;
    T::Binary divide = T::divide;
    T::MultiplyAdd multiplyAdd = T::multiplyAdd;
    T::Unary abs = T::abs;
    T::Unary exp = T::exp;
    T::Unary sqrt = T::sqrt;
    T::LogWithFloor logWithFloor = T::logWithFloor;
    T::DotProduct dotProduct = T::dotProduct;
    T::Threshold thresholdBelow = T::thresholdBelow;
    T::Threshold thresholdAbove = T::thresholdAbove;
    T::PackFromRealImag packFromRealImag = T::packFromRealImag;
    T::UnpackToRealImag unpackToRealImag = T::unpackToRealImag;
    T::Binary complexAdd = T::complexAdd;
    T::Binary packedMultiply = T::packedMultiply;
    T::NoOperation noOperation = T::noOperation;
    T::PackedToReal packedPhase = T::packedPhase;
    T::MultiplyAdd packedMultiplyAccumulate = T::packedMultiplyAccumulate;
    T::PackedToReal packedMagnitude = T::packedMagnitude;
    T::PackedConjugate packedConjugate = T::packedConjugate;
    T::WrapPhase wrapPhase = T::wrapPhase;
    T::SinCos sinCos = T::sinCos;
    T::Index realIndex = T::realIndex;
    T::Index imagIndex = T::imagIndex;
    T::CreateFft createFft = T::createFft;
    T::DestroyFft destroyFft = T::destroyFft;

    /** The slots in table order, as untyped addresses. */
    std::vector<const void*> slots() const
    {
        // Comparing two slots() results compares every entry in this order, so a field left out
        // here would go unchecked both by the set comparisons and by the test that no slot is
        // null.
        return { reinterpret_cast<const void*> (allocate),
                 reinterpret_cast<const void*> (free),
                 reinterpret_cast<const void*> (setZero),
                 reinterpret_cast<const void*> (findMaximum),
                 reinterpret_cast<const void*> (findMinimum),
                 reinterpret_cast<const void*> (mean),
                 reinterpret_cast<const void*> (standardDeviation),
                 reinterpret_cast<const void*> (rms),
                 reinterpret_cast<const void*> (maxEvery),
                 reinterpret_cast<const void*> (add),
                 reinterpret_cast<const void*> (addConstant),
                 reinterpret_cast<const void*> (subtract),
                 reinterpret_cast<const void*> (multiply),
                 reinterpret_cast<const void*> (multiplyConstant),
                 reinterpret_cast<const void*> (divide),
                 reinterpret_cast<const void*> (multiplyAdd),
                 reinterpret_cast<const void*> (abs),
                 reinterpret_cast<const void*> (exp),
                 reinterpret_cast<const void*> (sqrt),
                 reinterpret_cast<const void*> (logWithFloor),
                 reinterpret_cast<const void*> (dotProduct),
                 reinterpret_cast<const void*> (thresholdBelow),
                 reinterpret_cast<const void*> (thresholdAbove),
                 reinterpret_cast<const void*> (packFromRealImag),
                 reinterpret_cast<const void*> (unpackToRealImag),
                 reinterpret_cast<const void*> (complexAdd),
                 reinterpret_cast<const void*> (packedMultiply),
                 reinterpret_cast<const void*> (noOperation),
                 reinterpret_cast<const void*> (packedPhase),
                 reinterpret_cast<const void*> (packedMultiplyAccumulate),
                 reinterpret_cast<const void*> (packedMagnitude),
                 reinterpret_cast<const void*> (packedConjugate),
                 reinterpret_cast<const void*> (wrapPhase),
                 reinterpret_cast<const void*> (sinCos),
                 reinterpret_cast<const void*> (realIndex),
                 reinterpret_cast<const void*> (imagIndex),
                 reinterpret_cast<const void*> (createFft),
                 reinterpret_cast<const void*> (destroyFft) };
    }
};
} // namespace veskar::testing

/*
 * Stands in for an effect descriptor and records names, categories and procedures in call order.
 * Components made by `newComponentDescriptor` are owned in `created`. Only those passed to
 * `addComponent` appear in `components`, as non-owning pointers in the order they were added.
 */
#pragma once

#include "AaxEffectDescriptor.h"
#include "format/aax/RecordingComponentDescriptor.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

/** Records names, categories, procedures and the components added, and owns the components it hands out. */
class RecordingEffectDescriptor final : public aax::EffectDescriptor
{
public:
    aax::Result addName (const char* name) override
    {
        names.emplace_back (name);
        return aax::success;
    }

    aax::Result addCategory (uint32_t category) override
    {
        categories.push_back (category);
        return aax::success;
    }

    aax::Result addProcPtr (aax::ProcPtr procedure, aax::ProcedureKind kind) override
    {
        /* Stored as (kind, procedure), the reverse of the argument order, to match the pairs the
           tests expect. */
        procedures.emplace_back (kind, procedure);
        return aax::success;
    }

    aax::ComponentDescriptor* newComponentDescriptor() override
    {
        created.push_back (std::make_unique<RecordingComponentDescriptor>());
        return created.back().get();
    }

    aax::Result addComponent (aax::ComponentDescriptor* component) override
    {
        /* The pointer is pushed even when it is null, so `components` still grows before the error
           is returned. */
        components.push_back (dynamic_cast<RecordingComponentDescriptor*> (component));
        return component != nullptr ? aax::success : aax::nullObjectError;
    }

    std::vector<std::string> names;
    std::vector<uint32_t> categories;
    std::vector<std::pair<aax::ProcedureKind, aax::ProcPtr>> procedures;
    std::vector<RecordingComponentDescriptor*> components;

private:
    std::vector<std::unique_ptr<RecordingComponentDescriptor>> created;
};

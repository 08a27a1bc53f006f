/*
 * Test helpers for markup. MarkupRun applies markup to a fresh root section while capturing the
 * problem lines it writes. sectionPaths lists the tree that results, and markupError and
 * markupWarning build the exact line text the tests expect.
 */
#pragma once

#include "brelix-ui/layout/Section.h"

#include "brelix-ui/layout/LayoutDebugCapture.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace test_support
{
/** A fresh root with markup applied, and the problem lines it wrote. */
struct MarkupRun
{
    // The capture lives only for this constructor, so only the lines written by this applyMarkup
    // call are kept, turned into std::string for comparison.
    explicit MarkupRun (const std::string& markup, const std::map<std::string, std::string>& constants = {})
    {
        LayoutDebugCapture capture;
        root.applyMarkup (markup, constants);
        for (const auto& line : capture.lines)
            lines.push_back (line.toStdString());
    }

    // Throws instead of returning null, so a test that names a missing section fails with its path
    // rather than dereferencing null.
    brelix::Layout::Section& at (const char* path) const
    {
        auto* found = root.findSection (path);
        if (found == nullptr)
            throw std::runtime_error (std::string ("no section ") + path);
        return *found;
    }

    // mutable lets the const at() hand out a non-const reference into the tree.
    mutable brelix::Layout::Section root { "root" };
    std::vector<std::string> lines;
};

/** The paths of the subtree in pre-order. */
inline std::vector<std::string> sectionPaths (const brelix::Layout::Section& section)
{
    // Only descendants are listed, never the section itself, so a root with no children gives an
    // empty vector.
    std::vector<std::string> paths;
    for (auto* child : section.getSections())
    {
        paths.push_back (child->getPath().toStdString());
        for (auto& path : sectionPaths (*child))
            paths.push_back (path);
    }
    return paths;
}

/** "Section markup (<line>): error: <message>" */
inline std::string markupError (int line, const std::string& message)
{
    return "Section markup (" + std::to_string (line) + "): error: " + message;
}

inline std::string markupWarning (int line, const std::string& message)
{
    return "Section markup (" + std::to_string (line) + "): warning: " + message;
}
} // namespace test_support

/*
 * Builds the text "heading, condition violated: "condition" (in file F, line N)" and throws it as
 * std::runtime_error, so this function never returns normally.
 */
#include <Algorithms/ConditionCheck.h>

#include <stdexcept>
#include <string>

namespace brelix::detail
{
void throwConditionViolation (const char* heading, const char* condition, const char* file, int line)
{
    std::string message (heading);
    message += ", condition violated: \"";
    message += condition;
    message += "\" (in file ";
    message += file;
    message += ", line ";
    message += std::to_string (line);
    message += ")";
    throw std::runtime_error (message);
}
} // namespace brelix::detail

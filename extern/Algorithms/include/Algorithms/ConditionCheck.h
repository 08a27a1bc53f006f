#pragma once

namespace brelix::detail
{
/** Throws std::runtime_error with the framework's condition-violation text:
    heading, ", condition violated: ", the quoted condition, " (in file ", file, ", line ", line, ")". */
[[noreturn]] void throwConditionViolation (const char* heading, const char* condition, const char* file, int line);
} // namespace brelix::detail

// The condition's source text is the message, so keep the spelling of checked expressions stable.
#define BRX_CHECK_CONDITION(heading, condition)                                                              \
    do                                                                                                      \
    {                                                                                                       \
        if (! (condition))                                                                                  \
            ::brelix::detail::throwConditionViolation (heading, #condition, __FILE__, __LINE__);             \
    } while (false)

#define BRX_PREPARE_CHECK(condition) BRX_CHECK_CONDITION ("Cannot prepare", condition)
#define BRX_PROCESS_CHECK(condition) BRX_CHECK_CONDITION ("Cannot process", condition)

#pragma once
// The base of the parsed cell terms that pair an enumeration member with its argument texts (skill
// effects, targets, conditions and options, enemy behaviour conditions).

#include <string>
#include <vector>

namespace Qorvel {

template <class TEnum> class DslBase {
public:
    virtual ~DslBase() = default;
    // The term's argument list, as written in the cell.
    virtual const std::vector<std::string>& Parameters() const = 0;
    // The term's member.
    virtual TEnum Type() const = 0;

protected:
    DslBase() = default;
    DslBase(const DslBase&) = default;
    DslBase& operator=(const DslBase&) = default;
    DslBase(DslBase&&) = default;
    DslBase& operator=(DslBase&&) = default;
};

namespace DslUtil {

// Declared for parse failures; the parsers report failures by logging and nothing raises it.
struct DslException {
    std::string Reason;
};

} // namespace DslUtil

} // namespace Qorvel

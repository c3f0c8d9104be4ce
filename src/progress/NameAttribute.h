#pragma once
#include <span>
#include <string_view>

namespace Pellmoor::Splashfin {

// The name a table cell uses for one member of an enum. Tables name their
// members in their own words ("collect_orbs"), not by the code's identifiers
// (CollectOrbs), so the content never breaks when code is renamed.
//
// An enum that tables read declares one NameAttribute per member, in value
// order (values 0, 1, 2 …, the same order as its PELLMOOR_ENUM names), with
// PELLMOOR_TABLE_NAMES; an empty name marks a member tables cannot name.
struct NameAttribute {
    std::string_view name;
};

// For an enum nested in a class; place it inside the class, beside its
// PELLMOOR_NESTED_ENUM.
#define PELLMOOR_TABLE_NAMES(E, ...)                                                        \
    friend std::span<const ::Pellmoor::Splashfin::NameAttribute> PellmoorTableNames(E*) {   \
        static constexpr ::Pellmoor::Splashfin::NameAttribute names[] = {__VA_ARGS__};      \
        return names;                                                                        \
    }

}  // namespace Pellmoor::Splashfin

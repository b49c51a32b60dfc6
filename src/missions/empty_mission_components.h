#pragma once
// Mission components that scenes may hold as markers: no fields, no behaviour in any hook.

#include "engine/core/behaviour.h"

namespace kickstand {

class DrivingSchool final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "DrivingSchool"; }
};

class MagicDistance final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "MagicDistance"; }
};

class Bpruebas final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "Bpruebas"; }
};

class xxx final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "xxx"; }
};

}  // namespace kickstand

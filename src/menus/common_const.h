#pragma once
// Process-wide interface constants: the publisher's labels show their Chinese texts.

#include "progress/singleton2.h"

namespace kickstand {

class CommonConst : public Singleton2<CommonConst> {
public:
    bool isChinesization = true;

private:
    friend class Singleton2<CommonConst>;
    CommonConst() = default;
};

}  // namespace kickstand

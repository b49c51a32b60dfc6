#pragma once
// A process-wide single instance of a plain (non-component) class, made on first use and kept until the
// process ends: the advert bridge, the asset cache, the text tables and the language flag use it.
//
//   class AssetsManager : public Singleton2<AssetsManager> { ... };
//   AssetsManager::Instance().GetAsset("...");

namespace kickstand {

template <class T>
class Singleton2 {
public:
    /// The instance, created by T's parameterless constructor on the first call.
    static T& Instance() {
        static T instance;
        return instance;
    }

protected:
    Singleton2() = default;
    ~Singleton2() = default;
    Singleton2(const Singleton2&) = delete;
    Singleton2& operator=(const Singleton2&) = delete;
};

}  // namespace kickstand

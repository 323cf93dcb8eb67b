// The form class table; see FormRegistry.h.
#include "foundation/FormRegistry.h"

#include <utility>
#include <vector>

namespace {

std::vector<std::pair<QString, TFormFactory>> &Registry()
{
    static std::vector<std::pair<QString, TFormFactory>> registry;
    return registry;
}

bool EqualIgnoringAsciiCase(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode(), y = b[i].unicode();
        const auto lower = [](char16_t c) { return c >= 'A' && c <= 'Z' ? char16_t(c + 32) : c; };
        if (lower(x) != lower(y))
            return false;
    }
    return true;
}

} // namespace

void RegisterFormClass(const QString &className, TFormFactory factory)
{
    // Lookups find the first registration, so a second one of the same
    // name could never be reached; registering twice is harmless.
    for (const auto &entry : Registry())
        if (entry.first == className)
            return;
    Registry().emplace_back(className, std::move(factory));
}

TFormFactory FindFormClass(const QString &className)
{
    for (const auto &entry : Registry())
        if (EqualIgnoringAsciiCase(entry.first, className))
            return entry.second;
    return TFormFactory();
}

QStringList RegisteredFormClasses()
{
    QStringList names;
    for (const auto &entry : Registry())
        names << entry.first;
    return names;
}

// Switches the C library's locale to German for one scope, as a German desktop does.
#pragma once

#include <clocale>
#include <string>

class TGermanLocale {
public:
    TGermanLocale() : FOld(std::setlocale(LC_ALL, nullptr)) {
        FActive = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    ~TGermanLocale() { std::setlocale(LC_ALL, FOld.c_str()); }
    TGermanLocale(const TGermanLocale&) = delete;
    TGermanLocale& operator=(const TGermanLocale&) = delete;

    // False when the locale is not installed (scripts/deps.sh generates it).
    bool Active() const { return FActive; }

private:
    std::string FOld;
    bool FActive = false;
};

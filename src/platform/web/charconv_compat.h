// The web build's C++ library has std::from_chars and std::to_chars for whole numbers only.
// This gives it the floating-point forms the game reads and writes numbers with (saves,
// scripts, settings), on strtod and snprintf in the "C" locale. Reading: no leading space or
// '+', no hexadecimal, the general format. Writing: the shortest digits that read back as the
// same double, fixed or scientific whichever is shorter, or printf's fixed form with a given
// precision. Force-included by the web build alone (cmake/web.cmake).
#pragma once

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace std {

inline from_chars_result qv_from_chars_real(const char* first, const char* last, double& value) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    if (p == last || !(*p == '.' || (*p >= '0' && *p <= '9') || *p == 'i' || *p == 'I' ||
                       *p == 'n' || *p == 'N'))
        return {first, errc::invalid_argument};
    if (*p == '0' && p + 1 != last && (p[1] == 'x' || p[1] == 'X')) {
        value = 0;  // "0x..." reads as the number 0 followed by other text
        return {p + 1, errc()};
    }
    string text(first, last);
    char* end = nullptr;
    errno = 0;
    double v = strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE && (v == HUGE_VAL || v == -HUGE_VAL))
        return {stop, errc::result_out_of_range};
    value = v;
    return {stop, errc()};
}

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return qv_from_chars_real(first, last, value);
}

inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    double d = 0;
    from_chars_result r = qv_from_chars_real(first, last, d);
    if (r.ec == errc()) value = float(d);
    return r;
}

// The fewest significant digits that read back as `value` (finite, not negative): the digits
// and the power of ten of the first.
inline void qv_shortest_digits(double value, string& digits, int& exponent) {
    char buf[40];
    for (int p = 1; p <= 17; ++p) {
        snprintf(buf, sizeof buf, "%.*e", p - 1, value);
        if (strtod(buf, nullptr) == value || p == 17) break;
    }
    const char* e = strchr(buf, 'e');
    exponent = atoi(e + 1);
    digits.clear();
    for (const char* c = buf; c < e; ++c)
        if (*c != '.') digits += *c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

inline to_chars_result qv_put(char* first, char* last, const string& text) {
    if (size_t(last - first) < text.size()) return {last, errc::value_too_large};
    memcpy(first, text.data(), text.size());
    return {first + text.size(), errc()};
}

inline string qv_real_text(double value, bool fixed_only) {
    if (isnan(value)) return signbit(value) ? "-nan" : "nan";
    string sign = signbit(value) ? "-" : "";
    if (isinf(value)) return sign + "inf";
    if (value == 0) return sign + "0";
    string d;
    int e = 0;
    qv_shortest_digits(fabs(value), d, e);
    string fixed;
    if (e >= 0) {
        fixed = int(d.size()) <= e + 1 ? d + string(size_t(e + 1) - d.size(), '0')
                                       : d.substr(0, size_t(e + 1)) + "." + d.substr(size_t(e + 1));
    } else {
        fixed = "0." + string(size_t(-e - 1), '0') + d;
    }
    if (fixed_only) return sign + fixed;
    char exp[8];
    snprintf(exp, sizeof exp, "e%c%02d", e < 0 ? '-' : '+', e < 0 ? -e : e);
    string sci = d.substr(0, 1) + (d.size() > 1 ? "." + d.substr(1) : "") + exp;
    return sign + (sci.size() < fixed.size() ? sci : fixed);
}

inline to_chars_result to_chars(char* first, char* last, double value) {
    return qv_put(first, last, qv_real_text(value, false));
}

inline to_chars_result to_chars(char* first, char* last, double value, chars_format fmt) {
    return qv_put(first, last, qv_real_text(value, fmt == chars_format::fixed));
}

inline to_chars_result to_chars(char* first, char* last, double value, chars_format fmt,
                                int precision) {
    char buf[400];
    snprintf(buf, sizeof buf, fmt == chars_format::fixed ? "%.*f" : "%.*g", precision, value);
    return qv_put(first, last, buf);
}

}  // namespace std

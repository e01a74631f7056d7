#pragma once
// The client site codes that switch rules, layouts and templates. A site's
// rules compare gSiteCode with these constants by exact text, so that a
// search for one constant finds every rule of that site.
namespace cd::site {

inline constexpr char BRUQ[] = "BRUQ";
inline constexpr char GAXU[] = "GAXU";
inline constexpr char GRIPAX[] = "GRIPAX";
inline constexpr char FYRN[] = "FYRN";
inline constexpr char HOVEK[] = "HOVEK";
inline constexpr char JOX[] = "JOX";
inline constexpr char KLUV[] = "KLUV";
// KLUV after it revised its transmittal numbering (four counters); a site
// whose code is plain KLUV keeps the common scheme.
inline constexpr char KLUV_Revised[] = "KLUV-Revised";
inline constexpr char KSV[] = "KSV";
inline constexpr char MELQ[] = "MELQ";
inline constexpr char NEFT[] = "NEFT";
inline constexpr char PAWLO[] = "PAWLO";
inline constexpr char QJ[] = "QJ";
inline constexpr char QUMBA[] = "QUMBA";
inline constexpr char TOZAVE[] = "TOZAVE";
inline constexpr char TXAV[] = "TXAV";
inline constexpr char VEQ[] = "VEQ";
inline constexpr char VIKO[] = "VIKO";
inline constexpr char WEXO[] = "WEXO";
inline constexpr char WQT[] = "WQT";
inline constexpr char YIR[] = "YIR";
inline constexpr char YUF[] = "YUF";
inline constexpr char ZORB[] = "ZORB";
inline constexpr char ZUNTA[] = "ZUNTA";

} // namespace cd::site

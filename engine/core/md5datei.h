// The MD5 digest (RFC 1321) of a whole file, as the tablebase manager checks
// its files and as the test menu shows it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace galdrik {

using MD5Digest = std::array<uint8_t, 16>;

// What a reference list holds where it has no digest for a file.
inline constexpr MD5Digest MD5KeinDigest = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                            0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// 0 with the digest of the whole file; -1 when it cannot be opened, is no
// regular file, or any read of it fails (the digest is then left as it
// was): a digest of part of a file would call it faulty when it is only
// unreadable.
int32_t MD5Datei(const std::string& pfad, MD5Digest& digest);

// The same of a file already open, read from its start with 64-bit offsets:
// the digest of the bytes the descriptor gives, so that what was checked and
// what is read can be one file. `aufgeben`, where given, is asked between
// pieces of a megabyte whether the caller still wants the digest: when it
// answers true the read ends there with MD5Aufgegeben and no digest.
inline constexpr int32_t MD5Aufgegeben = -2;
int32_t MD5Deskriptor(int fd, MD5Digest& digest, bool (*aufgeben)() = nullptr);

// 32 hex digits, either case, as 16 bytes; false for anything else.
bool MD5AusText(std::string_view text, MD5Digest& digest);

// The digest as 32 lower-case hex digits.
std::string MD5Text(const MD5Digest& digest);

}  // namespace galdrik

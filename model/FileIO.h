// Whole-file reading, atomic writing and line splitting for the file formats.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvara {

// Longest line any reader takes whole; the rest of a longer line is dropped,
// never read as a line of its own.
inline constexpr std::size_t kMaxLineLength = 64 * 1024;
// Largest file a reader accepts: far beyond any real project or rebar file.
inline constexpr std::uintmax_t kMaxFileSize = 64u * 1024u * 1024u;

// The bytes of a file, or nothing when it cannot be opened, is not a regular
// file or is larger than kMaxFileSize; `reason` (when given) then receives
// why, in a few words without the path: "no such file", "a symbolic link
// loop", "a directory", "not a regular file", "too large: ... bytes, more
// than ...", or "cannot open: <system reason>".
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, std::string* reason = nullptr);

// Why a file could not be read whole, as ReadFileBytes says it, or empty
// when it can be opened as a regular file within kMaxFileSize. Reads nothing.
std::string FileReadProblem(const std::filesystem::path& path);

// A system error number in a few words; "disk full" for ENOSPC and EDQUOT.
std::string ErrorText(int error);

// Writes the bytes to a temporary file beside `path`, flushes it and renames
// it over `path`, so that a failed save leaves the old file as it was.
// A path that names something other than a regular file (a device, a
// folder) is refused. Returns an empty text on success, else what went wrong
// ("disk full" for a full disk).
std::string WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);
// The same for bytes that `produce` hands, a chunk at a time, to the writer
// it is given (which returns false once a write has failed); `produce`
// returns false when it could not give every byte.
using ChunkWriter = std::function<bool(std::string_view)>;
std::string WriteFileAtomically(const std::filesystem::path& path,
                                const std::function<bool(const ChunkWriter&)>& produce);

// Splits 8-bit text at line feeds; a CR before the line feed is dropped, and
// a last line without a line end is a line like any other. Lines are cut at
// kMaxLineLength.
std::vector<std::string_view> SplitLines(std::string_view text);
std::vector<std::u16string_view> SplitLines(std::u16string_view text);

// UTF-16 little-endian bytes as text; a byte order mark is dropped and an odd
// last byte ignored.
std::u16string DecodeUtf16Le(std::string_view bytes);
void AppendUtf16Le(std::string& out, std::u16string_view text);
void AppendUtf16Le(std::string& out, std::string_view ascii);

}  // namespace kelvara

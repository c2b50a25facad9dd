#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

/// Whole-file reads and atomic writes that report errors instead of logging them; the services
/// build their own log lines on top.
namespace engine::file_io {

/// Reads the whole file into `out`. A file larger than maxBytes is refused with
/// std::errc::file_too_large, a folder with std::errc::is_a_directory and anything else that is not
/// a regular file (a FIFO, a device) with std::errc::not_supported, without blocking on it.
std::error_code ReadFile(const std::filesystem::path& file, std::string& out,
                         std::size_t maxBytes = static_cast<std::size_t>(-1));

/// Reads a whole regular file of at most maxBytes into `out`, for files named by outside input
/// (command-line flags): a FIFO, device or folder is refused (std::errc::invalid_argument) without
/// blocking on it, and a larger file with std::errc::file_too_large before anything is read.
std::error_code ReadRegularFile(const std::filesystem::path& file, std::string& out, std::size_t maxBytes);

/// Writes an output file named on the command line (a report): a regular file or a new one is
/// replaced atomically (WriteFileAtomic; through a symbolic link, the file it points to), while
/// anything else that exists (/dev/stdout, a device, a FIFO) is written in place, never replaced.
/// Either way the error says when not every byte reached it.
std::error_code WriteOutputFile(const std::filesystem::path& file, std::string_view text);

/// Writes `text` to a temporary file in the target's folder, flushes it to disk and renames it over
/// the target, so readers see the old or the new content, never a part. The temporary file is
/// removed when anything fails. The folder must exist.
std::error_code WriteFileAtomic(const std::filesystem::path& file, std::string_view text);

}  // namespace engine::file_io

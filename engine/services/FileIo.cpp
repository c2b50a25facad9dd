/*
 * Reads whole files under a size limit and writes them so that a target is swapped in one step.
 * Both paths hold the raw descriptor in an owner that closes it on every early return, and
 * failures come back as error codes built from errno. The atomic write fills a temporary file,
 * flushes and closes it, and only then renames it; that order is what keeps a half-written file
 * from taking the target's name.
 */
#include "engine/services/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <string>

namespace engine::file_io {
namespace {

// Must run straight after the failing call, since another library call may overwrite errno.
std::error_code LastError() {
  return {errno, std::generic_category()};
}

/// Closes a POSIX file descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  /// Closes now, reporting the error that close may give (delayed write errors show up here).
  std::error_code Close() {
    const int fd = fd_;
    // Cleared before closing so the destructor cannot close the same number again, which by then
    // might belong to another open file.
    fd_ = -1;
    return ::close(fd) == 0 ? std::error_code{} : LastError();
  }

 private:
  int fd_;
};

// One write may take fewer bytes than asked: if 4 of 10 are taken, the loop goes on with the
// remaining 6. A signal interruption (EINTR) is retried, not reported.
std::error_code WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

}  // namespace

std::error_code ReadFile(const std::filesystem::path& file, std::string& out, std::size_t maxBytes) {
  out.clear();
  // Opened without blocking, so a FIFO with no writer cannot stall the open; anything but a
  // regular file (a FIFO, a device, a folder) is refused before the first read.
  Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd.get() < 0) return LastError();
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return LastError();
  if (S_ISDIR(info.st_mode)) return std::make_error_code(std::errc::is_a_directory);
  if (!S_ISREG(info.st_mode)) return std::make_error_code(std::errc::not_supported);
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return std::make_error_code(std::errc::file_too_large);
  // O_NONBLOCK was only needed for the open; the file is known to be regular by now, so reads go
  // back to normal mode.
  const int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return LastError();
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    if (n == 0) break;
    // The size from fstat can be out of date if the file grows meanwhile, so the limit is checked
    // again per chunk. With a limit of 10, 8 bytes held and 4 more read, the content is dropped.
    if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
      out.clear();
      return std::make_error_code(std::errc::file_too_large);
    }
    out.append(buffer, static_cast<std::size_t>(n));
  }
  return {};
}

std::error_code ReadRegularFile(const std::filesystem::path& file, std::string& out, std::size_t maxBytes) {
  const std::error_code ec = ReadFile(file, out, maxBytes);
  if (ec == std::errc::is_a_directory || ec == std::errc::not_supported) {
    return std::make_error_code(std::errc::invalid_argument);
  }
  return ec;
}

std::error_code WriteOutputFile(const std::filesystem::path& file, std::string_view text) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(file, ec);  // follows links
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    // Neither O_CREAT nor O_TRUNC: the target exists and is not a regular file, so it is only
    // written to.
    Descriptor fd(::open(file.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) return LastError();
    if (const std::error_code written = WriteAll(fd.get(), text)) return written;
    return fd.Close();
  }
  if (!std::filesystem::exists(status)) return WriteFileAtomic(file, text);
  // A rename onto a symbolic link would replace the link itself, so the link is resolved first and
  // the real file is replaced.
  const std::filesystem::path target = std::filesystem::canonical(file, ec);
  if (ec) return ec;
  return WriteFileAtomic(target, text);
}

std::error_code WriteFileAtomic(const std::filesystem::path& file, std::string_view text) {
  // Together with the process id this keeps temporary names apart, both between processes and
  // between calls in one process.
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  std::filesystem::path temp;
  int raw = -1;
  for (int attempt = 0; raw < 0 && attempt < 100; ++attempt) {
    temp = folder / fmt::format(".{}.tmp-{}-{}", file.filename().string(), ::getpid(), counter++);
    // O_EXCL makes the open fail if the name is taken, so a leftover file is never reused. Only
    // that failure leads to another attempt with the next counter value.
    raw = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (raw < 0 && errno != EEXIST) return LastError();
  }
  if (raw < 0) return std::make_error_code(std::errc::file_exists);
  Descriptor fd(raw);

  // From here ec keeps the first error, and the later steps run only while it is clear. The close
  // is the exception: it runs either way, and its error counts only when nothing failed before.
  std::error_code ec = WriteAll(fd.get(), text);
  if (!ec && ::fsync(fd.get()) != 0) ec = LastError();
  if (const std::error_code closed = fd.Close(); !ec) ec = closed;
  if (!ec && ::rename(temp.c_str(), file.c_str()) != 0) ec = LastError();
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return ec;
  }
  // Make the rename itself durable.
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // The new content is already in place, so a failure here is not reported.
  if (dir.get() >= 0) ::fsync(dir.get());
  return {};
}

}  // namespace engine::file_io

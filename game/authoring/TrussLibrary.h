#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

class OvTruss;

/// Finds the truss assets a car configuration file names and names them back when it is written.
/// A reference is a relative path: first looked up under the content folder, then under the data
/// folder's "trusses" folder. Absolute paths and paths with ".." are refused, so a file cannot make
/// the loader read outside those two folders. Each path is loaded once; the same path gives the
/// same asset.
class TrussLibrary {
 public:
  TrussLibrary(std::filesystem::path contentRoot, std::filesystem::path dataFolder);

  /// The library of the current runtime's content and data folders (the working folder's "content"
  /// and the application's persistent folder when there is no runtime).
  static std::shared_ptr<TrussLibrary> ForCurrentRuntime();

  /// The truss at `path`, or null with `error` set (refused path, no such file, broken truss).
  std::shared_ptr<OvTruss> Load(std::string_view path, std::string& error);
  /// Makes `path` name `truss` (a truss the caller made or loaded itself).
  void Register(const std::shared_ptr<OvTruss>& truss, std::string path);
  /// The path `truss` was loaded or registered under, empty when it has none.
  std::string PathOf(const OvTruss& truss) const;

  /// Empty when `path` may name a truss, else why not.
  static std::string CheckPath(std::string_view path);

 private:
  std::filesystem::path contentRoot_;
  std::filesystem::path dataFolder_;
  std::map<std::string, std::shared_ptr<OvTruss>, std::less<>> byPath_;
  std::unordered_map<const OvTruss*, std::string> pathOf_;
};

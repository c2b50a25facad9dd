/*
 * Lists the trusses an editor can open and writes edited ones to the data folder. List scans the
 * shipped folder and then the saved one, using the same folder scan for both. Save passes a truss
 * through name, location and read-back checks before it touches the disk, and SavedPath gives it
 * the target.
 */
#include "game/authoring/EditorTrussFiles.h"

#include <algorithm>
#include <system_error>

#include "engine/content/AssetCache.h"
#include "engine/content/ContentModule.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/Application.h"
#include "engine/services/FileIo.h"
#include "game/softbody/OvTruss.h"
#include "game/softbody/TrussFile.h"

namespace fs = std::filesystem;

namespace {

/// The truss files directly in `folder`, by file name.
std::vector<fs::path> TrussFilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  // A folder that is missing or unreadable sets ec at once, so the result is simply empty.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The size test skips a file named just like the extension, which would leave an empty stem.
    if (name.size() > kTrussFileExtension.size() && name.ends_with(kTrussFileExtension) &&
        it->is_regular_file(ec)) {
      files.push_back(it->path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Expects a name that ends in the extension, as TrussFilesIn guarantees: "frame.truss.json" gives
// "frame".
std::string StemOf(const fs::path& file) {
  const std::string name = file.filename().string();
  return name.substr(0, name.size() - kTrussFileExtension.size());
}

/// Whether `inner` lies in `outer` (both made absolute, symbolic links resolved where they exist).
bool IsInside(const fs::path& inner, const fs::path& outer) {
  std::error_code ec;
  const fs::path a = fs::weakly_canonical(fs::absolute(inner, ec), ec);
  const fs::path b = fs::weakly_canonical(fs::absolute(outer, ec), ec);
  // An empty outer path would otherwise count as a prefix of everything.
  if (b.empty()) return false;
  // Compares whole path components, so "/data/cars2" is not inside "/data/cars". A path equal to
  // outer counts as inside.
  auto [bEnd, aIt] = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
  return bEnd == b.end();
}

}  // namespace

std::vector<EditorTrussFiles::Entry> EditorTrussFiles::List() {
  std::vector<Entry> entries;
  engine::Runtime* runtime = engine::Runtime::TryCurrent();
  engine::ContentModule* content = engine::ContentModule::Find();
  // Without a runtime, content module or content root the shipped group is left out, but saved
  // trusses are still listed.
  if (runtime && content && !runtime->options().contentRoot.empty()) {
    for (const fs::path& file : TrussFilesIn(runtime->options().contentRoot / "trusses")) {
      const std::string path = "trusses/" + file.filename().string();
      if (auto truss = content->assets().Load<OvTruss>(path)) entries.push_back({StemOf(file), truss});
    }
  }
  for (const fs::path& file : TrussFilesIn(SavedFolder())) {
    if (auto truss = LoadTrussFile(file)) entries.push_back({StemOf(file) + " (saved)", truss});
  }
  return entries;
}

fs::path EditorTrussFiles::SavedFolder() { return engine::Application::persistentDataPath() / "trusses"; }

fs::path EditorTrussFiles::SavedPath(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return {};
  for (const char c : name) {
    // The unsigned cast keeps bytes from 0x80 up, as in UTF-8 names, from looking negative and
    // being rejected as control characters.
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return {};
  }
  return SavedFolder() / (std::string(name) + std::string(kTrussFileExtension));
}

bool EditorTrussFiles::Save(const OvTruss& truss) {
  const fs::path file = SavedPath(truss.name());
  if (file.empty()) {
    engine::Log::Error("Truss not saved: \"{}\" is not a plain file name", truss.name());
    return false;
  }
  const engine::Runtime* runtime = engine::Runtime::TryCurrent();
  if (runtime && !runtime->options().contentRoot.empty() && IsInside(file, runtime->options().contentRoot)) {
    engine::Log::Error("Truss not saved: {} lies in the shipped content folder", file.generic_string());
    return false;
  }
  const std::string text = FormatTruss(truss);
  // Checks the very text that is written below, before any folder is created.
  if (!ParseTruss(text, file.generic_string())) {  // the loader logged the fault
    engine::Log::Error("Truss not saved: the game could not load \"{}\"", truss.name());
    return false;
  }
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  // Skipped if the folder could not be created, so ec still holds that first error for the
  // message.
  if (!ec) ec = engine::file_io::WriteFileAtomic(file, text);
  if (ec) {
    engine::Log::Error("Truss not saved: cannot write {}: {}", file.generic_string(), ec.message());
    return false;
  }
  engine::Log::Info("Saved truss to {}", file.generic_string());
  return true;
}

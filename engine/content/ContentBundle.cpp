/*
 * Opens a content bundle and loads its objects by the names listed in its index. LoadFromFile
 * reads the bytes and passes them to LoadFromMemory, which opens the archive, reads the index and
 * builds the bundle only if both succeed. Loading maps the object name to an entry path and leaves
 * the work to an asset cache that reads from the same archive. Unload drops the cache and archive
 * but keeps the name and index, so a null cache_ is what marks a closed bundle.
 */
#include "engine/content/ContentBundle.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/content/AssetCache.h"
#include "engine/content/BuiltinLoaders.h"
#include "engine/content/BundleArchive.h"
#include "engine/content/ContentModule.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
/// The index's object names and entries; false with `error` for a malformed index or one that names
/// an entry the archive does not hold.
bool ReadIndex(const BundleArchive& archive, std::map<std::string, std::string, std::less<>>& index,
               std::string& error) {
  if (!archive.Exists(ContentBundle::kIndexFile)) {
    error = "it has no index.json";
    return false;
  }
  std::string bytes;
  if (!archive.Read(ContentBundle::kIndexFile, bytes, error)) return false;
  // Limits what reaches the parser to 1 MiB, although an ordinary entry may hold up to 64 MiB.
  if (bytes.size() > BundleLimits::kMaxIndexSize) {
    error = "index.json is too large";
    return false;
  }
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(bytes);
  } catch (const nlohmann::json::exception& e) {  // a syntax fault, or a number beyond double range
    error = std::string("index.json: ") + e.what();
    return false;
  }
  const auto objects = doc.is_object() ? doc.find("objects") : doc.end();
  if (!doc.is_object() || objects == doc.end() || !objects->is_object()) {
    error = R"(index.json: expected {"objects": {"Name": "entry path", ...}})";
    return false;
  }
  for (auto it = objects->begin(); it != objects->end(); ++it) {
    if (it.key().empty() || !it->is_string()) {
      error = "index.json: every object needs a name and an entry path";
      return false;
    }
    const std::string& entry = it->get_ref<const std::string&>();
    // Testing every path now means a wrong one refuses the bundle at opening instead of failing at
    // the first load. Several names may share one entry.
    if (!archive.Exists(entry)) {
      error = "index.json: object \"" + it.key() + "\" names entry \"" + entry +
              "\", which the bundle does not hold";
      return false;
    }
    // Keys are already unique here, since the parser keeps only the last value of a repeated key.
    // On a later error the index stays partly filled, and the caller discards it.
    index.emplace(it.key(), entry);
  }
  return true;
}
}  // namespace

// name_ is declared before archive_ and so is initialised first, while the archive parameter has
// not yet been moved from. The body must use archive_, because the parameter is empty by then.
ContentBundle::ContentBundle(std::shared_ptr<BundleArchive> archive,
                             std::map<std::string, std::string, std::less<>> index)
    : name_(archive->name()), archive_(std::move(archive)), index_(std::move(index)) {
  ContentModule* content = ContentModule::Find();
  std::shared_ptr<const AssetLoaders> loaders;
  const ComponentRegistry* registry = nullptr;
  if (content) {
    loaders = content->loaders();
    registry = content->registry();
  } else {
    // Without a content module the bundle gets its own set of builtin loaders and a null registry.
    auto builtin = std::make_shared<AssetLoaders>();
    RegisterBuiltinLoaders(*builtin);
    loaders = std::move(builtin);
  }
  cache_ = std::make_shared<AssetCache>(archive_, std::move(loaders), registry);
  // Only the token's lifetime matters; its value is not used here.
  openToken_ = std::make_shared<const int>(0);
  if (content) content->TrackBundle(openToken_);
}

ContentBundle::~ContentBundle() {
  Unload(false);
}

std::unique_ptr<ContentBundle> ContentBundle::LoadFromFile(const std::filesystem::path& file) {
  std::error_code ec;
  const bool regular = std::filesystem::is_regular_file(file, ec);
  const std::uintmax_t size = regular ? std::filesystem::file_size(file, ec) : 0;
  // file_size returns the largest possible value on failure, so the error code is tested before
  // the size is compared or used to allocate.
  if (!regular || ec) {
    Log::Error("Content bundle \"{}\" not found", file.string());
    return nullptr;
  }
  if (size > BundleLimits::kMaxArchiveSize) {
    Log::Error("Content bundle \"{}\" refused: larger than {} bytes", file.string(),
               BundleLimits::kMaxArchiveSize);
    return nullptr;
  }
  std::string bytes(static_cast<std::size_t>(size), '\0');
  std::ifstream in(file, std::ios::binary);
  // A read that comes up short, for instance because the file shrank after it was measured, sets
  // the stream's fail state and ends here.
  if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(size))) {
    Log::Error("Content bundle \"{}\" could not be read", file.string());
    return nullptr;
  }
  return LoadFromMemory(std::move(bytes), file.string());
}

// The name is copied into the archive, not moved, because the error line below still needs it.
std::unique_ptr<ContentBundle> ContentBundle::LoadFromMemory(std::string bytes, std::string name) {
  std::string error;
  std::shared_ptr<BundleArchive> archive = BundleArchive::Open(std::move(bytes), name, error);
  std::map<std::string, std::string, std::less<>> index;
  if (!archive || !ReadIndex(*archive, index, error)) {
    Log::Error("Content bundle \"{}\" refused: {}", name, error);
    return nullptr;
  }
  return std::unique_ptr<ContentBundle>(new ContentBundle(std::move(archive), std::move(index)));
}

// Still answers after Unload, as does Contains, because the index is not cleared.
std::vector<std::string> ContentBundle::GetAllAssetNames() const {
  std::vector<std::string> names;
  names.reserve(index_.size());
  for (const auto& [name, entry] : index_) names.push_back(name);
  return names;
}

std::shared_ptr<Object> ContentBundle::LoadAs(std::string_view objectName, std::type_index type) {
  if (!cache_) {
    Log::Error("Content bundle \"{}\" was unloaded; \"{}\" cannot be loaded", name_, objectName);
    return nullptr;
  }
  const auto it = index_.find(objectName);
  if (it == index_.end()) {
    Log::Warning("Content bundle \"{}\" has no object \"{}\"", name_, objectName);
    return nullptr;
  }
  std::string error;
  // The type is passed to the cache, but the result may still be of another type; the LoadAsset
  // template casts it and calls ReportWrongType if the cast fails.
  std::shared_ptr<Object> asset = cache_->LoadFor(it->second, type, &error);
  if (!asset) {
    Log::Error("Content bundle \"{}\": object \"{}\": {}", name_, objectName, error);
    return nullptr;
  }
  return asset;
}

// Inflates the whole entry to reach its header, so repeated calls cost a full read each. The read
// error is dropped: false comes without a log line, also after Unload.
bool ContentBundle::ImageSize(std::string_view objectName, int& width, int& height) const {
  const auto it = index_.find(objectName);
  if (!archive_ || it == index_.end()) return false;
  std::string bytes;
  std::string error;
  return archive_->Read(it->second, bytes, error) && PngImageSize(bytes, width, height);
}

void ContentBundle::ReportWrongType(std::string_view objectName, std::type_index type) const {
  Log::Error("Content bundle \"{}\": object \"{}\" is not of type {}", name_, objectName,
             AssetTypeLabel(type, cache_ ? cache_->registry() : nullptr));
}

// Calling this again does nothing, so the destructor may follow an explicit Unload. It also means
// that Unload(true) after Unload(false) no longer destroys the loaded objects, as the cache that
// knew them is gone. Clear has to run before the cache is released.
void ContentBundle::Unload(bool unloadAllLoadedObjects) {
  if (cache_) cache_->Clear(unloadAllLoadedObjects);
  cache_.reset();
  archive_.reset();
  openToken_.reset();
}

}  // namespace engine

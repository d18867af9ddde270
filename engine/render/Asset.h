#pragma once
// Shared rendering assets (meshes, materials, textures) are held by std::shared_ptr: many
// renderers share one material, and an asset lives while anything uses it.
//
// Components refer to assets through AssetRef<T>, a reflected field holding an asset key:
//   - a resource path ("Materials/Glow", "Textures/Coin", "Meshes/Gear") loaded on first use,
//   - a built-in mesh ("Builtin/Cube", see PrimitiveMeshes.h),
//   - or, for an asset made at run time, a generated key "#Material:7". Generated keys only
//     live for the run: they let Instantiate share the same asset between original and copy,
//     they are not meant to be written to files.
// Every asset type provides `static std::shared_ptr<T> LoadAsset(const std::string& key)`.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace engine {

class FieldVisitor;

class Asset {
  public:
    Asset() = default;
    // A copy is a new asset: it gets its own key when one is asked for.
    Asset(const Asset&) {}
    Asset& operator=(const Asset&) { return *this; }
    virtual ~Asset() = default;

    // The key under which the asset library knows this asset ("" until registered).
    const std::string& AssetKey() const { return assetKey_; }

  private:
    template <class T>
    friend class AssetLibrary;
    std::string assetKey_;
};

// Weak registry of the live assets of one type, by key.
template <class T>
class AssetLibrary {
  public:
    // The asset of a key: the live one, else T::LoadAsset(key) (nullptr, logged, when the key
    // names nothing loadable). "" gives nullptr.
    static std::shared_ptr<T> Resolve(const std::string& key) {
        if (key.empty()) return nullptr;
        auto& map = Entries();
        auto it = map.find(key);
        if (it != map.end()) {
            if (auto live = it->second.lock()) return live;
        }
        std::shared_ptr<T> loaded = T::LoadAsset(key);
        if (loaded) Register(loaded, key);
        return loaded;
    }
    // The key of an asset, registering it under a generated key when it has none.
    static const std::string& KeyOf(const std::shared_ptr<T>& asset) {
        static const std::string empty;
        if (!asset) return empty;
        if (asset->assetKey_.empty()) {
            Register(asset, "#" + std::string(T::kAssetKind) + ":" + std::to_string(++Counter()));
        }
        return asset->assetKey_;
    }
    // Makes an asset known under a key (e.g. a resource path); replaces an expired entry.
    static void Register(const std::shared_ptr<T>& asset, const std::string& key) {
        auto& map = Entries();
        if (map.size() >= 2 * PurgeMark()) {
            for (auto it = map.begin(); it != map.end();) it = it->second.expired() ? map.erase(it) : std::next(it);
            PurgeMark() = map.size() < 64 ? 64 : map.size();
        }
        asset->assetKey_ = key;
        map[key] = asset;
    }

  private:
    static std::map<std::string, std::weak_ptr<T>>& Entries() {
        static std::map<std::string, std::weak_ptr<T>> entries;
        return entries;
    }
    static uint64_t& Counter() {
        static uint64_t counter = 0;
        return counter;
    }
    static size_t& PurgeMark() {
        static size_t mark = 64;
        return mark;
    }
};

}  // namespace engine

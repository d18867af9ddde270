#pragma once
// A reflected reference to a shared asset (see Asset.h). In a template:
//   "material": {"asset": "Materials/Coin"}
// Instantiate copies the key, so the copy shares the original's asset.
#include <memory>
#include <string>

#include "engine/render/Asset.h"
#include "engine/template/FieldVisitor.h"

namespace engine {

template <class T>
class AssetRef {
  public:
    AssetRef() = default;
    AssetRef(std::shared_ptr<T> asset) : asset_(std::move(asset)) {}
    AssetRef& operator=(std::shared_ptr<T> asset) {
        asset_ = std::move(asset);
        return *this;
    }

    T* get() const { return asset_.get(); }
    T* operator->() const { return asset_.get(); }
    T& operator*() const { return *asset_; }
    explicit operator bool() const { return asset_ != nullptr; }
    const std::shared_ptr<T>& shared() const { return asset_; }
    bool operator==(const AssetRef& o) const { return asset_ == o.asset_; }

    void Reflect(FieldVisitor& v) {
        std::string key = AssetLibrary<T>::KeyOf(asset_);
        const std::string before = key;
        v.Field("asset", key);
        if (key != before) asset_ = AssetLibrary<T>::Resolve(key);
    }

  private:
    std::shared_ptr<T> asset_;
};

}  // namespace engine

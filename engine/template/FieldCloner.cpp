/*
 * Clones fields in two passes over Reflect: the source's pass appends its values to a flat list,
 * and the target's pass takes them off in the same order. Field names are ignored, so order and
 * type alone pair a value with its field. Both components must therefore list their fields alike,
 * including the contents of arrays and nested records.
 */
#include "engine/template/FieldCloner.h"

#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"

namespace engine {
namespace {

using Cell = std::variant<bool, int64_t, float, double, std::string, Vector2, Vector3, Vector4, Quaternion, Color,
                          ObjectId, TemplateRef, size_t>;

// Flattens the fields into cells. Records leave no cell of their own, while an array puts its size
// before its elements: a float vector {1, 2} becomes size 2, then 1, then 2.
class Recorder final : public FieldVisitor {
  public:
    std::vector<Cell> cells;
    void Value(std::string_view, bool& v) override { cells.emplace_back(v); }
    void Value(std::string_view, int64_t& v) override { cells.emplace_back(v); }
    void Value(std::string_view, float& v) override { cells.emplace_back(v); }
    void Value(std::string_view, double& v) override { cells.emplace_back(v); }
    void Value(std::string_view, std::string& v) override { cells.emplace_back(v); }
    void Value(std::string_view, Vector2& v) override { cells.emplace_back(v); }
    void Value(std::string_view, Vector3& v) override { cells.emplace_back(v); }
    void Value(std::string_view, Vector4& v) override { cells.emplace_back(v); }
    void Value(std::string_view, Quaternion& v) override { cells.emplace_back(v); }
    void Value(std::string_view, Color& v) override { cells.emplace_back(v); }
    void EnumValue(std::string_view, int64_t& v, std::span<const EnumEntry>) override { cells.emplace_back(v); }
    // The id is enough, since the target's own Field call supplies the type checks for its handle.
    void Reference(std::string_view, ReferenceSlot& ref) override { cells.emplace_back(ref.id); }
    void Template(std::string_view, TemplateRef& ref) override { cells.emplace_back(ref); }
    bool BeginRecord(std::string_view) override { return true; }
    void EndRecord() override {}
    bool BeginArray(std::string_view, size_t& size) override {
        // size_t is a different alternative from int64_t, so an array size cannot be mistaken for
        // an integer field on replay.
        cells.emplace_back(size);
        return true;
    }
    void EndArray() override {}
};

// Replays the cells into the fields it visits. It holds references to the list and the remap
// function, so both must outlive it.
class Player final : public FieldVisitor {
  public:
    Player(const std::vector<Cell>& cells, const FieldCloner::Remap& remap) : cells_(cells), remap_(remap) {}
    bool ok = true;

    void Value(std::string_view, bool& v) override { Take(v); }
    void Value(std::string_view, int64_t& v) override { Take(v); }
    void Value(std::string_view, float& v) override { Take(v); }
    void Value(std::string_view, double& v) override { Take(v); }
    void Value(std::string_view, std::string& v) override { Take(v); }
    void Value(std::string_view, Vector2& v) override { Take(v); }
    void Value(std::string_view, Vector3& v) override { Take(v); }
    void Value(std::string_view, Vector4& v) override { Take(v); }
    void Value(std::string_view, Quaternion& v) override { Take(v); }
    void Value(std::string_view, Color& v) override { Take(v); }
    void EnumValue(std::string_view, int64_t& v, std::span<const EnumEntry>) override { Take(v); }
    void Reference(std::string_view, ReferenceSlot& ref) override {
        ObjectId id;
        Take(id);
        // An empty remap function keeps the id as it is. Field then resolves the result and resets
        // the handle if the object is missing or of the wrong type.
        ref.id = remap_ ? remap_(id) : id;
    }
    void Template(std::string_view, TemplateRef& ref) override { Take(ref); }
    bool BeginRecord(std::string_view) override { return true; }
    void EndRecord() override {}
    bool BeginArray(std::string_view, size_t& size) override {
        // Field resizes the target's vector to this size before visiting the elements, so the
        // number of elements matches the cells that follow.
        Take(size);
        return true;
    }
    void EndArray() override {}

  private:
    template <class T>
    void Take(T& v) {
        // Failure is sticky: after one mismatch the remaining cells can no longer be matched to
        // fields, so nothing more is taken and v keeps its value.
        if (!ok || next_ >= cells_.size()) {
            ok = false;
            return;
        }
        // The cell must hold exactly T, with no conversion: a float cell does not fill a double
        // field.
        if (const T* p = std::get_if<T>(&cells_[next_])) {
            v = *p;
            ++next_;
        } else {
            ok = false;
        }
    }
    const std::vector<Cell>& cells_;
    const FieldCloner::Remap& remap_;
    size_t next_ = 0;
};

}  // namespace

void FieldCloner::Copy(Component& source, Component& target, const Remap& remap) {
    Recorder rec;
    // Recording needs a non-const source because Field assigns handles, enums and narrower
    // integers back after visiting them.
    source.Reflect(rec);
    Player play(rec.cells, remap);
    target.Reflect(play);
    if (!play.ok) {
        Log::Error(std::string("Instantiate: the fields of a ") + source.TypeName() +
                   " did not replay in the same order; some keep their defaults");
    }
}

}  // namespace engine

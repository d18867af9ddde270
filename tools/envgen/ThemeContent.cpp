/*
 * Turns one table of themes into the JSON resources of their scenery, and tells callers which
 * decorations a theme has. For each theme, ThemeContentFiles produces materials, decoration
 * templates, a ground plate and a background as pairs of path and text; it does not write them to
 * disk. Materials, grounds and decorations are referred to by paths built from theme, colour and
 * decoration names, so the names in the table are what holds the resources together.
 * ThemeDecorations reads the same table, which keeps its paths in step with the files.
 */
#include "tools/envgen/ThemeContent.h"

#include <array>
#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/math/Vector3.h"

namespace tilehop {

namespace {

using Json = nlohmann::ordered_json;
using engine::Vector3;

// One mesh of a template: a built-in mesh, a colour of the theme's palette, a placement.
struct Part {
    // Name of a built-in mesh, appended to "Builtin/" to form the asset path.
    const char* mesh;
    // Must be a name in the palette of the same theme. Only palette entries get a material file
    // and nothing here checks the name, so a misspelt one would refer to a material that is not
    // produced.
    const char* colour;
    Vector3 position;
    Vector3 scale;
    // Rotation in degrees; when all three are zero, no rotation is written.
    Vector3 euler{};
};

// One piece of scenery, built from parts placed relative to its own origin. The name becomes both
// the file name and the prefix of the child names, so it must be unique within its theme.
struct Decoration {
    const char* name;
    bool tall;
    std::vector<Part> parts;
};

struct Colour {
    const char* name;
    // Red, green and blue from 0 to 1. The alpha of 1 is added when the material is written.
    std::array<float, 3> rgb;
};

// The table fills this struct by position, so a field inserted in the middle needs a value at the
// same place in every theme.
struct Theme {
    ThemeId id;
    // Part of every path of the theme. Two themes with the same name would overwrite each other's
    // materials, ground and background.
    const char* name;
    std::vector<Colour> palette;
    const char* groundColour;
    std::vector<Part> groundPatches;  // on the 20 x 20 plate, centred on its middle
    const char* horizonColour;
    const char* silhouetteMesh;
    const char* silhouetteColour;
    std::vector<Decoration> decorations;
};

// Used for the plate's scale and for strips that cross the whole plate. Other marking positions
// are plain numbers fitted to 20, such as the seam at -9.9, whose 0.2 width ends exactly on the
// plate's edge at -10, so they need changing along with it.
constexpr float kPiece = 20.0f;

const std::vector<Theme>& Themes() {
    // Markings sit slightly above the plate so that they do not coincide with its surface, and
    // where two overlap, the upper one is placed higher: the Kidsroom Spot at 0.03 lies over the
    // Ring at 0.02. The names are string literals, which live as long as the program, so the plain
    // pointers need no owner.
    static const std::vector<Theme> themes = {
        {ThemeId::Laboratory,
         "Laboratory",
         {{"Floor", {0.62f, 0.66f, 0.72f}},
          {"Seam", {0.46f, 0.5f, 0.58f}},
          {"Horizon", {0.12f, 0.14f, 0.2f}},
          {"Wall", {0.3f, 0.34f, 0.42f}},
          {"Glass", {0.55f, 0.85f, 0.92f}},
          {"Liquid", {0.35f, 0.9f, 0.45f}},
          {"Steel", {0.55f, 0.58f, 0.64f}},
          {"Hazard", {0.95f, 0.6f, 0.15f}},
          {"White", {0.9f, 0.92f, 0.95f}}},
         "Floor",
         {{"Cube", "Seam", {-9.9f, 0.02f, 0}, {0.2f, 0.04f, kPiece}},
          {"Cube", "Seam", {0, 0.02f, 0}, {0.2f, 0.04f, kPiece}},
          {"Cube", "Seam", {0, 0.02f, -9.9f}, {kPiece, 0.04f, 0.2f}},
          {"Cube", "Seam", {0, 0.02f, 0}, {kPiece, 0.04f, 0.2f}},
          {"Cube", "Hazard", {5, 0.02f, 5}, {3, 0.03f, 3}}},
         "Horizon",
         "Cube",
         "Wall",
         {{"Flask",
           false,
           {{"Sphere", "Liquid", {0, 0.7f, 0}, {1.4f, 1.4f, 1.4f}},
            {"Cylinder", "Glass", {0, 1.7f, 0}, {0.35f, 0.8f, 0.35f}}}},
          {"Crate",
           false,
           {{"Cube", "Steel", {0, 0.5f, 0}, {1.2f, 1, 1.2f}},
            {"Cube", "Hazard", {0, 1.02f, 0}, {1.25f, 0.08f, 1.25f}}}},
          {"Pipe",
           true,
           {{"Cylinder", "Steel", {0, 1.5f, 0}, {0.5f, 3, 0.5f}},
            {"Cylinder", "Hazard", {0, 3.0f, 0}, {0.8f, 0.2f, 0.8f}}}},
          {"Tank",
           true,
           {{"Cylinder", "White", {0, 1, 0}, {1.6f, 2, 1.6f}}, {"Sphere", "Glass", {0, 2, 0}, {1.6f, 0.8f, 1.6f}}}}}},
        {ThemeId::Jungle,
         "Jungle",
         {{"Grass", {0.3f, 0.52f, 0.22f}},
          {"Moss", {0.2f, 0.4f, 0.15f}},
          {"Dirt", {0.48f, 0.36f, 0.2f}},
          {"Horizon", {0.07f, 0.18f, 0.09f}},
          {"Canopy", {0.12f, 0.3f, 0.12f}},
          {"Bark", {0.45f, 0.3f, 0.15f}},
          {"Leaf", {0.2f, 0.62f, 0.22f}},
          {"Stone", {0.52f, 0.52f, 0.48f}},
          {"Blossom", {0.95f, 0.4f, 0.55f}}},
         "Grass",
         {{"Cylinder", "Moss", {-4, 0.02f, 3}, {7, 0.03f, 5}},
          {"Cylinder", "Moss", {5, 0.02f, -5}, {5, 0.03f, 6}},
          {"Cylinder", "Dirt", {4, 0.03f, 6}, {3, 0.03f, 2}}},
         "Horizon",
         "Sphere",
         "Canopy",
         {{"Palm",
           true,
           {{"Cylinder", "Bark", {0, 1.5f, 0}, {0.35f, 3, 0.35f}},
            {"Sphere", "Leaf", {0, 3.2f, 0}, {2.2f, 0.9f, 2.2f}}}},
          {"Bush",
           false,
           {{"Sphere", "Leaf", {0, 0.5f, 0}, {1.6f, 1.1f, 1.6f}},
            {"Sphere", "Moss", {0.5f, 0.4f, 0.3f}, {1, 0.8f, 1}}}},
          {"Rock",
           false,
           {{"Cube", "Stone", {0, 0.35f, 0}, {1.2f, 0.7f, 0.9f}, {0, 0, 8}},
            {"Cube", "Stone", {0.5f, 0.25f, 0.4f}, {0.6f, 0.5f, 0.6f}, {0, 30, 0}}}},
          {"Flower",
           false,
           {{"Cylinder", "Leaf", {0, 0.5f, 0}, {0.1f, 1, 0.1f}},
            {"Sphere", "Blossom", {0, 1.05f, 0}, {0.5f, 0.5f, 0.5f}}}}}},
        {ThemeId::Computer,
         "Computer",
         {{"Board", {0.06f, 0.32f, 0.2f}},
          {"Trace", {0.78f, 0.66f, 0.3f}},
          {"Horizon", {0.02f, 0.06f, 0.1f}},
          {"Rack", {0.1f, 0.16f, 0.22f}},
          {"Black", {0.08f, 0.08f, 0.1f}},
          {"Silver", {0.78f, 0.8f, 0.84f}},
          {"Blue", {0.2f, 0.35f, 0.85f}},
          {"Beige", {0.85f, 0.75f, 0.55f}},
          {"Red", {0.85f, 0.2f, 0.15f}},
          {"Led", {0.3f, 1.0f, 0.4f}}},
         "Board",
         {{"Cube", "Trace", {-5, 0.02f, 0}, {0.25f, 0.04f, kPiece}},
          {"Cube", "Trace", {3, 0.02f, 2}, {14, 0.04f, 0.25f}},
          {"Cube", "Trace", {3, 0.02f, -6}, {0.25f, 0.04f, 8}},
          {"Cylinder", "Trace", {3, 0.03f, -2}, {1, 0.04f, 1}},
          {"Cylinder", "Trace", {-5, 0.03f, 7}, {1, 0.04f, 1}}},
         "Horizon",
         "Cube",
         "Rack",
         {{"Chip",
           false,
           {{"Cube", "Silver", {0, 0.05f, 0}, {1.9f, 0.1f, 1.3f}},
            {"Cube", "Black", {0, 0.25f, 0}, {1.6f, 0.4f, 1.6f}}}},
          {"Capacitor",
           false,
           {{"Cylinder", "Blue", {0, 0.8f, 0}, {0.8f, 1.6f, 0.8f}},
            {"Cylinder", "Silver", {0, 1.62f, 0}, {0.82f, 0.05f, 0.82f}}}},
          {"Resistor",
           false,
           {{"Cylinder", "Beige", {0, 0.3f, 0}, {0.45f, 0.7f, 0.45f}, {0, 0, 90}},
            {"Cylinder", "Red", {0, 0.3f, 0}, {0.48f, 0.12f, 0.48f}, {0, 0, 90}},
            {"Cube", "Silver", {0, 0.15f, 0}, {2.2f, 0.06f, 0.06f}}}},
          {"Server",
           true,
           {{"Cube", "Rack", {0, 1.5f, 0}, {1.2f, 3, 1}}, {"Cube", "Led", {0, 2.5f, -0.52f}, {0.8f, 0.1f, 0.05f}}}}}},
        {ThemeId::Office,
         "Office",
         {{"Wood", {0.58f, 0.46f, 0.34f}},
          {"Plank", {0.47f, 0.37f, 0.27f}},
          {"Horizon", {0.2f, 0.18f, 0.16f}},
          {"Wall", {0.36f, 0.33f, 0.3f}},
          {"Desk", {0.66f, 0.55f, 0.42f}},
          {"Metal", {0.3f, 0.3f, 0.33f}},
          {"Pot", {0.72f, 0.4f, 0.3f}},
          {"Leaf", {0.25f, 0.55f, 0.25f}},
          {"Blue", {0.2f, 0.35f, 0.7f}},
          {"Red", {0.75f, 0.22f, 0.2f}},
          {"Cream", {0.93f, 0.88f, 0.65f}}},
         "Wood",
         {{"Cube", "Plank", {-7.5f, 0.02f, 0}, {0.1f, 0.03f, kPiece}},
          {"Cube", "Plank", {-2.5f, 0.02f, 0}, {0.1f, 0.03f, kPiece}},
          {"Cube", "Plank", {2.5f, 0.02f, 0}, {0.1f, 0.03f, kPiece}},
          {"Cube", "Plank", {7.5f, 0.02f, 0}, {0.1f, 0.03f, kPiece}}},
         "Horizon",
         "Cube",
         "Wall",
         {{"Desk",
           false,
           {{"Cube", "Desk", {0, 0.75f, 0}, {2, 0.1f, 1}},
            {"Cube", "Metal", {-0.9f, 0.35f, -0.4f}, {0.1f, 0.7f, 0.1f}},
            {"Cube", "Metal", {0.9f, 0.35f, -0.4f}, {0.1f, 0.7f, 0.1f}},
            {"Cube", "Metal", {-0.9f, 0.35f, 0.4f}, {0.1f, 0.7f, 0.1f}},
            {"Cube", "Metal", {0.9f, 0.35f, 0.4f}, {0.1f, 0.7f, 0.1f}}}},
          {"Plant",
           false,
           {{"Cylinder", "Pot", {0, 0.3f, 0}, {0.6f, 0.6f, 0.6f}},
            {"Sphere", "Leaf", {0, 0.95f, 0}, {0.9f, 0.9f, 0.9f}}}},
          {"Binders",
           false,
           {{"Cube", "Blue", {0, 0.6f, 0}, {0.3f, 1.2f, 0.9f}}, {"Cube", "Red", {0.32f, 0.6f, 0}, {0.3f, 1.2f, 0.9f}}}},
          {"Lamp",
           true,
           {{"Cylinder", "Metal", {0, 0.05f, 0}, {0.6f, 0.1f, 0.6f}},
            {"Cylinder", "Metal", {0, 1.25f, 0}, {0.1f, 2.5f, 0.1f}},
            {"Cylinder", "Cream", {0, 2.5f, 0}, {0.8f, 0.5f, 0.8f}}}}}},
        {ThemeId::Kidsroom,
         "Kidsroom",
         {{"Carpet", {0.78f, 0.58f, 0.72f}},
          {"Ring", {0.55f, 0.75f, 0.92f}},
          {"Spot", {0.98f, 0.85f, 0.4f}},
          {"Horizon", {0.25f, 0.18f, 0.28f}},
          {"Wall", {0.5f, 0.4f, 0.55f}},
          {"Red", {0.92f, 0.25f, 0.25f}},
          {"Blue", {0.25f, 0.45f, 0.92f}},
          {"Yellow", {0.98f, 0.85f, 0.25f}},
          {"Green", {0.3f, 0.75f, 0.35f}},
          {"White", {0.95f, 0.95f, 0.95f}},
          {"Fur", {0.6f, 0.42f, 0.26f}}},
         "Carpet",
         {{"Cylinder", "Ring", {3, 0.02f, 3}, {8, 0.03f, 8}},
          {"Cylinder", "Spot", {3, 0.03f, 3}, {4, 0.03f, 4}},
          {"Cylinder", "Ring", {-6, 0.02f, -5}, {3, 0.03f, 3}}},
         "Horizon",
         "Cube",
         "Wall",
         {{"Blocks",
           false,
           {{"Cube", "Red", {0, 0.4f, 0}, {0.8f, 0.8f, 0.8f}},
            {"Cube", "Blue", {0.9f, 0.4f, 0.1f}, {0.8f, 0.8f, 0.8f}, {0, 20, 0}},
            {"Cube", "Yellow", {0.45f, 1.2f, 0.05f}, {0.8f, 0.8f, 0.8f}, {0, 10, 0}}}},
          {"Ball",
           false,
           {{"Sphere", "Red", {0, 0.6f, 0}, {1.2f, 1.2f, 1.2f}},
            {"Cylinder", "White", {0, 0.6f, 0}, {1.22f, 0.2f, 1.22f}}}},
          {"Crayon",
           false,
           {{"Cylinder", "Green", {0, 0.2f, 0}, {0.4f, 1, 0.4f}, {90, 0, 0}},
            {"Spike", "Green", {0, 0.2f, 1.2f}, {0.4f, 0.4f, 0.4f}, {90, 0, 0}}}},
          {"Bear",
           true,
           {{"Sphere", "Fur", {0, 0.7f, 0}, {1.2f, 1.3f, 1.1f}},
            {"Sphere", "Fur", {0, 1.65f, 0}, {0.8f, 0.8f, 0.8f}},
            {"Sphere", "Fur", {-0.3f, 2.0f, 0}, {0.3f, 0.3f, 0.3f}},
            {"Sphere", "Fur", {0.3f, 2.0f, 0}, {0.3f, 0.3f, 0.3f}}}}}},
    };
    return themes;
}

// The library stores numbers as double, so a float such as 0.02f appears in the text as about
// 0.0199999996.
Json Vec(const Vector3& v) { return Json::array({v.x, v.y, v.z}); }

// Gives the path without extension, as references use it; the file itself gets ".json" added. The
// theme name keeps equal colour names apart: "Wall" exists as "Laboratory Wall", "Office Wall" and
// "Kidsroom Wall".
std::string MaterialPath(const Theme& theme, const char* colour) {
    return std::string("Environment/Materials/") + theme.name + " " + colour;
}

// A mesh object; with a batchable when it may be merged with the other static scenery.
Json MeshObject(const Theme& theme, const std::string& name, const Part& part, bool batchable) {
    // Json::array makes the value a list from the start; the explicit form below likewise keeps
    // the single material inside a list.
    Json components = Json::array();
    components.push_back(
        Json{{"type", "MeshFilter"}, {"fields", {{"mesh", {{"asset", std::string("Builtin/") + part.mesh}}}}}});
    components.push_back(
        Json{{"type", "MeshRenderer"},
             {"fields", {{"materials", Json::array({Json{{"asset", MaterialPath(theme, part.colour)}}})}}}});
    // Decoration parts ask for this; the ground's and the background's meshes do not.
    if (batchable) components.push_back(Json{{"type", "Batchable"}, {"fields", {{"batchingTag", "Environment"}}}});
    Json o{{"name", name}, {"position", Vec(part.position)}};
    // Compared with exact zero, which is right here because unrotated parts carry the literal
    // default. The Rock's tilt of 8 degrees is written, and so is the Crayon's 90.
    if (part.euler.x != 0 || part.euler.y != 0 || part.euler.z != 0) o["rotation"] = Vec(part.euler);
    o["scale"] = Vec(part.scale);
    o["components"] = std::move(components);
    return o;
}

// Keys keep their insertion order, so an unchanged table gives the same text again and a changed
// one differs only where its data does.
std::string Text(const Json& j) { return j.dump(2) + "\n"; }

}  // namespace

// Builds everything anew on each call and returns it by value. The order is that of the theme
// table, and within a theme materials come first, then decorations, ground and background.
// Laboratory gives 9 + 4 + 1 + 1 = 15 files.
std::vector<ContentFile> ThemeContentFiles() {
    std::vector<ContentFile> files;
    for (const Theme& theme : Themes()) {
        const std::string t = theme.name;
        for (const Colour& c : theme.palette) {
            Json m{{"shader", "Lit"}, {"colors", {{"_Color", Json::array({c.rgb[0], c.rgb[1], c.rgb[2], 1.0f})}}}};
            // Goes through the same MaterialPath as the references in MeshObject; a change to the
            // naming has to stay in that one function.
            files.push_back({MaterialPath(theme, c.name) + ".json", Text(m)});
        }
        for (const Decoration& d : theme.decorations) {
            Json children = Json::array();
            for (size_t i = 0; i < d.parts.size(); ++i) {
                // The index keeps the children of one decoration apart, as in "Flask 0" and "Flask
                // 1". It follows the order of the parts, so reordering them renames the children.
                children.push_back(MeshObject(theme, std::string(d.name) + " " + std::to_string(i), d.parts[i], true));
            }
            Json o{{"name", std::string(d.name)},
                   {"components", Json::array({Json{{"type", "EnvironmentItem"}, {"fields", {{"isStatic", true}}}}})},
                   {"children", std::move(children)}};
            // Without ".json", this path must equal the one ThemeDecorations returns for the same
            // decoration.
            files.push_back({"Environment/" + t + "/" + d.name + ".json", Text(o)});
        }

        // The ground plate: the plate first (its size is the piece size), then its markings.
        Json plate = Json::array();
        // The empty braces put the plate at the origin, and its scale makes a piece kPiece wide
        // and deep with the height scale left at 1.
        plate.push_back(MeshObject(theme, "Plate", Part{"Plane", theme.groundColour, {}, {kPiece, 1, kPiece}}, false));
        for (size_t i = 0; i < theme.groundPatches.size(); ++i) {
            plate.push_back(MeshObject(theme, "Marking " + std::to_string(i), theme.groundPatches[i], false));
        }
        // The background below names this file in its "ground" field, without the extension, so
        // both strings must change together.
        files.push_back(
            {"Visuals/Backgrounds/" + t + " Ground.json", Text(Json{{"name", t + " Ground"}, {"children", plate}})});

        // The background: a floor to the horizon well below the track and a ring of distant
        // shapes, all placed from the camera's height (it follows the camera's height).
        Json children = Json::array();
        // The light the camera's lens flare follows: ahead of the camera, low enough to be seen.
        children.push_back(Json{{"name", "Flare"}, {"position", Vec({148, -100, 124})}});
        // With a scale of 600 against a ring radius of 90, the floor reaches well past the distant
        // shapes. Its height of -30 is also the level on which they stand.
        children.push_back(
            MeshObject(theme, "Horizon", Part{"Plane", theme.horizonColour, {0, -30, 0}, {600, 1, 600}}, false));
        constexpr int kSilhouettes = 14;
        for (int i = 0; i < kSilhouettes; ++i) {
            // Steps of 360 / 14, about 25.7 degrees, in radians for the sine and cosine below.
            const float angle = 6.2831853f * static_cast<float>(i) / kSilhouettes;
            // The remainder runs through 0, 2, 4, 1, 3, so heights go 30, 54, 78, 42, 66 and
            // repeat after five shapes. This varies the skyline without random numbers, so the
            // output stays the same on every run.
            const float height = 30.0f + 12.0f * static_cast<float>((i * 7) % 5);
            // Widths go 14, 26, 22, 18 and repeat after four. Together with the cycle of five
            // heights a pair would recur only after 20 shapes, so all 14 in the ring differ.
            const float width = 14.0f + 4.0f * static_cast<float>((i * 3) % 4);
            const float radius = 90.0f;
            children.push_back(
                MeshObject(theme, "Far " + std::to_string(i),
                           Part{theme.silhouetteMesh,
                                theme.silhouetteColour,
                                {radius * std::sin(angle), -30.0f + height / 2.0f, radius * std::cos(angle)},
                                {width, height, width},
                                {0, angle * 57.29578f, 0}},
                           false));
        }
        // Refers to the ground by path instead of containing it, while the flare, the floor and
        // the ring are its children.
        Json background{{"name", t + " Background"},
                        {"components", Json::array({Json{{"type", "Background"},
                                                         {"fields",
                                                          {{"flarePosObject", "Flare"},
                                                           {"ground", "Visuals/Backgrounds/" + t + " Ground"},
                                                           {"followCameraHeight", true}}}}})},
                        {"children", std::move(children)}};
        // The last file of a theme; together with the ground it shares the "Visuals/Backgrounds/"
        // folder with the other themes, so the theme name in the file name keeps them apart.
        files.push_back({"Visuals/Backgrounds/" + t + " Background.json", Text(background)});
    }
    return files;
}

// The lists are built from the theme table on the first call and kept for the rest of the run, so
// the returned reference stays valid. Each list keeps the table's order.
const std::vector<DecorationTemplate>& ThemeDecorations(ThemeId theme) {
    static const std::map<ThemeId, std::vector<DecorationTemplate>> byTheme = [] {
        std::map<ThemeId, std::vector<DecorationTemplate>> m;
        for (const Theme& t : Themes()) {
            for (const Decoration& d : t.decorations) {
                // The subscript creates the theme's list at its first decoration. The path carries
                // no extension, in the same form as the other resource references here.
                m[t.id].push_back({std::string("Environment/") + t.name + "/" + d.name, d.tall});
            }
        }
        return m;
    }();
    auto it = byTheme.find(theme);
    // A theme without an entry gets the list of the lowest ThemeId in the map, not an empty one.
    // This relies on the map having at least one entry, which the table provides.
    return it != byTheme.end() ? it->second : byTheme.begin()->second;
}

}  // namespace tilehop

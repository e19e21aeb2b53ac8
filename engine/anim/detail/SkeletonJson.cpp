/*
 * Turns the JSON text of a skeleton file into a SkeletonData. Parse checks the document, settles
 * the scale and runs a Builder over the sections in a fixed order, because each looks names up in
 * what earlier ones stored: slots in bones, skins in slots, animations in all of these, mixes in
 * animations. The Reader fetches typed values with a fallback and a warning, so bad values are
 * replaced and bad entries skipped; null is returned only for text that does not parse, a root
 * that is no object, or a file without a usable bone. Lengths are scaled while they are read.
 */
#include "engine/anim/detail/SkeletonJson.h"

#include "engine/anim/SkeletonData.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/Geometry.h"

#include "engine/content/detail/JsonDetail.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace engine {

namespace {
using Json = json::Json;

// Beyond this a skeleton's number (pixels, degrees, seconds) is absurd: it would overflow
// drawing.
constexpr double kMaxNumber = 1e7;

// Reads values with the file's name and the place in it in every complaint.
class Reader {
public:
    Reader(const std::string& file, const json::Document& doc) : file(file), doc(doc) {}

    template <typename... Args> void Warn(const Args&... args) const {
        Log::Warning("Skeleton ", file, ": ", args...);
    }
    // A complaint about the member `key` of `j`, naming its JSON path.
    template <typename... Args>
    void Warn(const Json& j, const char* key, const Args&... args) const {
        Log::Warning("Skeleton ", json::Access::Wrap(j, doc.Root()).Child(key).Where(), args...);
    }

    // A missing or null member gives the fallback silently; a wrong type or a size beyond
    // kMaxNumber gives it with a warning. So "x": 2e7 reads as the fallback rather than being cut
    // down to the limit.
    float Number(const Json& j, const char* key, float fallback, const std::string& where) const {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) return fallback;
        if (!it->is_number()) {
            Warn(j, key, where, ": \"", key, "\" is not a number");
            return fallback;
        }
        double v = it->get<double>();
        if (!std::isfinite(v) || std::fabs(v) > kMaxNumber) {
            Warn(j, key, where, ": \"", key, "\" is out of range");
            return fallback;
        }
        return float(v);
    }

    // Fractions are cut off towards zero, so 3.9 reads as 3. The limit of 2e9 lies inside the
    // range of a 32-bit int, since converting a larger double would be undefined.
    int Integer(const Json& j, const char* key, int fallback, const std::string& where) const {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) return fallback;
        if (!it->is_number()) {
            Warn(j, key, where, ": \"", key, "\" is not a number");
            return fallback;
        }
        double v = it->get<double>();
        if (!std::isfinite(v) || std::fabs(v) > 2e9) {
            Warn(j, key, where, ": \"", key, "\" is out of range");
            return fallback;
        }
        return int(v);
    }

    std::string Text(const Json& j, const char* key, const std::string& fallback,
                     const std::string& where) const {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) return fallback;
        if (!it->is_string()) {
            Warn(j, key, where, ": \"", key, "\" is not text");
            return fallback;
        }
        return it->get<std::string>();
    }

    // Text that does not parse as hex and values that are not text end in the same warning and
    // give the fallback.
    Color ColorOf(const Json& j, const char* key, Color fallback, const std::string& where) const {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) return fallback;
        Color c;
        if (it->is_string() && Color::FromHex(it->get<std::string>().c_str(), c)) return c;
        Warn(j, key, where, ": \"", key, "\" is not a colour (#RRGGBB or #RRGGBBAA)");
        return fallback;
    }

    // "linear" (default), "stepped", or an easing name.
    KeyCurve Curve(const Json& key, const std::string& where) const {
        // An untouched KeyCurve is the linear one, so a missing, null or unknown curve leaves the
        // key usable and linear.
        KeyCurve c;
        auto it = key.find("curve");
        if (it == key.end() || it->is_null()) return c;
        if (it->is_string()) {
            std::string name = it->get<std::string>();
            if (name == "linear") return c;
            if (name == "stepped") return c.stepped = true, c;
            // The position in the name table is taken as the enum's value, so the table must list
            // the names in the order of Ease.
            for (int i = 0; i < EnumNames<Ease>::count; ++i)
                if (name == EnumNames<Ease>::names[i]) return c.ease = Ease(i), c;
        }
        Warn(key, "curve", where, ": unknown curve ", it->dump());
        return c;
    }

    // References, not copies: Parse keeps both the name and the document alive for as long as the
    // reader is used.
    const std::string& file;
    const json::Document& doc;
};

// Turns points by `degrees` about the origin, then moves them by `offset`.
void Place(std::vector<Vector2>& points, Vector2 offset, float degrees) {
    // The turn comes first, so the offset itself is not rotated: (1, 0) turned by 90 degrees with
    // offset (5, 0) becomes (0, 1) and ends at (5, 1).
    float r = degrees * Mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
    for (Vector2& p : points)
        p = Vector2{cs * p.x - sn * p.y, sn * p.x + cs * p.y} + offset;
}

// Fills `data` in place, section by section, and holds the lists that later sections need but the
// finished skeleton does not. Bones, slots and attachment names are only ever appended, so an
// index handed out early stays right until the end.
struct Builder {
    const Reader& in;
    SkeletonData& data;
    float scale;
    std::string imageDir;

    // ---- bones and slots ----

    bool Bones(const Json& list) {
        if (!list.is_array() || list.empty()) {
            in.Warn("\"bones\" must be a list of at least one bone");
            return false;
        }
        for (const Json& b : list) {
            if (!b.is_object()) {
                in.Warn("a bone that is not an object is skipped");
                continue;
            }
            BoneData bone;
            bone.name = in.Text(b, "name", "", "bone");
            std::string where = "bone \"" + bone.name + "\"";
            // The first bone of a name wins. A second one would be out of reach for slots,
            // timelines and children, which all find bones by name.
            if (bone.name.empty() || data.FindBone(bone.name) >= 0) {
                in.Warn(where, ": a bone needs a name of its own; skipped");
                continue;
            }
            std::string parent = in.Text(b, "parent", "", where);
            if (!parent.empty()) {
                // The search sees only bones already stored, so a parent's index is lower than its
                // child's. That rules out cycles, a bone that names itself included, and lets a
                // single forward pass over the list meet parents before children.
                bone.parent = data.FindBone(parent);
                if (bone.parent < 0)
                    in.Warn(where, ": parent \"", parent,
                            "\" is not a bone listed before it; made a root");
            }
            // Only lengths and positions take the scale: "x": 150 at 0.01 becomes 1.5, while the
            // angle and the scale factors below are stored as written.
            bone.length = in.Number(b, "length", 0, where) * scale;
            bone.x = in.Number(b, "x", 0, where) * scale;
            bone.y = in.Number(b, "y", 0, where) * scale;
            bone.rotation = in.Number(b, "rotation", 0, where);
            bone.scaleX = in.Number(b, "scaleX", 1, where);
            bone.scaleY = in.Number(b, "scaleY", 1, where);
            bone.index = int(data.bones.size());
            data.bones.push_back(std::move(bone));
        }
        // A list whose entries were all skipped counts as having no bones, the same as an empty
        // one.
        return !data.bones.empty();
    }

    std::vector<std::string> slotDefaults; // the setup attachment names, resolved after skins

    void Slots(const Json& list) {
        if (list.is_null()) return;
        if (!list.is_array()) return in.Warn("\"slots\" must be a list");
        for (const Json& s : list) {
            if (!s.is_object()) {
                in.Warn("a slot that is not an object is skipped");
                continue;
            }
            SlotData slot;
            slot.name = in.Text(s, "name", "", "slot");
            std::string where = "slot \"" + slot.name + "\"";
            if (slot.name.empty() || data.FindSlot(slot.name) >= 0) {
                in.Warn(where, ": a slot needs a name of its own; skipped");
                continue;
            }
            std::string bone = in.Text(s, "bone", "", where);
            slot.bone = data.FindBone(bone);
            // Drawing indexes the bones with slot.bone unchecked, so a slot without a bone must
            // not get into the list.
            if (slot.bone < 0) {
                in.Warn(where, ": no bone \"", bone, "\"; skipped");
                continue;
            }
            slot.color = in.ColorOf(s, "color", Color::White(), where);
            slot.index = int(data.slots.size());
            // Pushed only for slots that are kept, next to the slot itself, so slotDefaults[i]
            // belongs to data.slots[i]. A skip added between the two would shift every default
            // after it.
            slotDefaults.push_back(in.Text(s, "attachment", "", where));
            data.slots.push_back(std::move(slot));
        }
    }

    // Finds the name or appends it, and returns its position. With names {"a", "b"}, "b" gives 1
    // and "c" is added as 2. Skin rows and attachment keys store these positions, so names must
    // not be removed or reordered.
    int AttachmentName(int slot, const std::string& name) {
        SlotData& s = data.slots[slot];
        int found = s.FindAttachmentName(name);
        if (found >= 0) return found;
        s.attachmentNames.push_back(name);
        return int(s.attachmentNames.size()) - 1;
    }

    // ---- attachments ----

    std::unique_ptr<Attachment> MakeAttachment(const std::string& name, const Json& j,
                                               const std::string& where) {
        // An image becomes a textured quad and returns early. The other types only produce an
        // outline; placing, cleaning, filling and stroking it is shared below. Null means that a
        // warning was given and the entry is to be skipped.
        auto a = std::make_unique<Attachment>();
        a->name = name;
        std::string type = in.Text(j, "type", "", where);
        Vector2 offset{in.Number(j, "x", 0, where) * scale, in.Number(j, "y", 0, where) * scale};
        float rotation = in.Number(j, "rotation", 0, where);
        std::vector<Vector2> outline;

        if (type == "image") {
            a->kind = AttachmentKind::Image;
            std::string path = in.Text(j, "path", "", where);
            if (path.empty()) {
                in.Warn(where, ": an image needs a \"path\"");
                return nullptr;
            }
            std::filesystem::path full = imageDir.empty() ? std::filesystem::path(path)
                                                          : std::filesystem::path(imageDir) / path;
            a->texture = Texture::FromFile(full.string()); // logs when missing: drawn as nothing
            // Without a size of its own the image takes the texture's, one file unit per pixel:
            // 200 pixels at scale 0.01 give a half width of 1. If the texture is missing too, the
            // size is 0, but the attachment is still made and its name still resolves.
            float w = in.Number(j, "width", a->texture ? float(a->texture->Width()) : 0, where);
            float h = in.Number(j, "height", a->texture ? float(a->texture->Height()) : 0, where);
            Color tint = in.ColorOf(j, "color", Color::White(), where);
            float hw = w * scale * 0.5f, hh = h * scale * 0.5f;
            // Corners run clockwise from the top left with y up, and the uv list below follows the
            // same order, so the upper edge gets v = 0.
            outline = {{-hw, hh}, {hw, hh}, {hw, -hh}, {-hw, -hh}};
            Place(outline, offset, rotation);
            const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (int i = 0; i < 4; ++i)
                a->mesh.AddVertex(outline[i], tint, uv[i]);
            a->mesh.AddQuad(0, 1, 2, 3);
            a->mesh.Bounds(a->bounds);
            return a;
        }

        if (type == "polygon") {
            a->kind = AttachmentKind::Polygon;
            auto it = j.find("points");
            // Six numbers make the three points a polygon needs at least; an odd count would leave
            // an x without its y.
            if (it == j.end() || !it->is_array() || it->size() < 6 || it->size() % 2 != 0) {
                in.Warn(where, ": a polygon needs \"points\": [x0, y0, x1, y1, ...] (3 or more)");
                return nullptr;
            }
            for (size_t i = 0; i + 1 < it->size(); i += 2) {
                const Json& x = (*it)[i];
                const Json& y = (*it)[i + 1];
                // The comparison is written as a negated "within", so a NaN, which fails every
                // comparison, is refused as well. One bad point drops the whole polygon, since
                // leaving it out would change the shape.
                if (!x.is_number() || !y.is_number() ||
                    !(std::fabs(x.get<double>()) <= kMaxNumber) ||
                    !(std::fabs(y.get<double>()) <= kMaxNumber)) {
                    in.Warn(where, ": polygon points must be numbers within ", kMaxNumber);
                    return nullptr;
                }
                outline.push_back({x.get<float>() * scale, y.get<float>() * scale});
            }
        } else if (type == "rect") {
            a->kind = AttachmentKind::Rectangle;
            float w = in.Number(j, "width", 0, where), h = in.Number(j, "height", 0, where);
            float r = in.Number(j, "radius", 0, where);
            // The default grows with the radius in file units: radius 12 gives 12 / 3 + 2 = 6
            // segments, radius 0 gives 2 and radius 30 stops at 8. A number from the file replaces
            // it and is held to 1..32 below.
            int corner = in.Integer(j, "segments", std::clamp(int(r / 3) + 2, 2, 8), where);
            geometry::RoundedRectangle(outline, {0, 0}, {w * scale, h * scale}, r * scale,
                                       std::clamp(corner, 1, 32));
        } else if (type == "circle") {
            a->kind = AttachmentKind::Circle;
            float r = in.Number(j, "radius", 0, where);
            // With only "radius" given both radii are equal, which makes a circle; "radiusY" turns
            // it into an ellipse.
            float ry = in.Number(j, "radiusY", r, where);
            // A multiple of four keeps the extreme points, so bounds and symmetry are exact.
            int segments = in.Integer(
                j, "segments", std::clamp((int(std::max(r, ry) / 2) + 12) / 4 * 4, 12, 64), where);
            // Worked through, a radius of 50 gives 25 + 12 = 37, cut to 36 segments, and a radius
            // of 300 gives 160, held to 64. A count from the file is not rounded to a multiple of
            // four, only held to 3..256.
            geometry::Ellipse(outline, {0, 0}, {r * scale, ry * scale},
                              std::clamp(segments, 3, 256));
        } else {
            in.Warn(where, ": unknown attachment type \"", type,
                    "\" (polygon, rect, circle or image)");
            return nullptr;
        }
        Place(outline, offset, rotation);
        // Points that meet (a corner radius of half the side, a closing point) would stop the
        // triangulation.
        std::vector<Vector2> distinct;
        // The limit is a squared distance, so points within a millionth of a unit count as one.
        // This pass compares neighbours; the loop after it strips points at the end that meet the
        // first. Points A, B, B, C, A come out as A, B, C.
        for (Vector2 p : outline)
            if (distinct.empty() || (p - distinct.back()).SqrLength() > 1e-12f)
                distinct.push_back(p);
        while (distinct.size() > 1 && (distinct.front() - distinct.back()).SqrLength() <= 1e-12f)
            distinct.pop_back();
        outline.swap(distinct);
        int n = int(outline.size());
        // The count is tested first, so the area is only asked for when there are three points.
        // The absolute value accepts outlines wound either way; points all on one line come to 0
        // and are refused.
        if (n < 3 || std::fabs(geometry::SignedArea(outline.data(), n)) <= 1e-12f) {
            in.Warn(where, ": the shape has no area");
            return nullptr;
        }

        // Fill: flat, or a vertical gradient from "fill" at the top to "fillBottom".
        auto fill = j.find("fill");
        // Only the exact text "none" leaves the shape unfilled. A missing "fill" is filled white,
        // and any other value goes through ColorOf, which warns if it is no colour.
        if (!(fill != j.end() && fill->is_string() && fill->get<std::string>() == "none")) {
            Color top = in.ColorOf(j, "fill", Color::White(), where);
            // Falling back to the top colour makes the fill flat when no second colour is given.
            Color bottom = in.ColorOf(j, "fillBottom", top, where);
            float minY = outline[0].y, maxY = outline[0].y;
            for (Vector2 p : outline)
                minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
            int base = int(a->mesh.vertices.size());
            // The blend is 0 at the highest point and 1 at the lowest: in a shape from y = 1 to y
            // = 5, a vertex at y = 3 gets (5 - 3) / 4 = 0.5, halfway between both colours.
            for (Vector2 p : outline)
                a->mesh.AddVertex(
                    p, Color::Lerp(top, bottom, maxY > minY ? (maxY - p.y) / (maxY - minY) : 0));
            std::vector<int> scratch;
            // A failure here only warns: the attachment is kept, and its outline can still be
            // stroked below.
            if (!geometry::Triangulate(outline.data(), n, base, a->mesh.indices, scratch))
                in.Warn(where, ": the outline crosses itself");
        }
        // The stroke goes into the same mesh after the fill, so it is drawn over the fill's edge.
        // The default width of 2 is in file units, 0.02 at scale 0.01; a negative width counts as
        // 0 and adds nothing.
        if (j.contains("outline")) {
            Color c = in.ColorOf(j, "outline", Color::Black(), where);
            float w = std::max(0.0f, in.Number(j, "outlineWidth", 2, where)) * scale;
            if (w > 0) geometry::Stroke(a->mesh, outline.data(), n, true, w, w, c, c);
        }
        // Taken last, so the bounds include the stroke as well as the fill.
        a->mesh.Bounds(a->bounds);
        return a;
    }

    // ---- skins ----

    void Skins(const Json& list) {
        // Made before the list is even looked at, so skins[0] exists for files without skins too;
        // DefaultSkin() takes the front of the list unchecked.
        auto defaultSkin = std::make_unique<Skin>();
        defaultSkin->name = "default";
        data.skins.push_back(std::move(defaultSkin));
        if (list.is_null()) return;
        if (!list.is_array()) return in.Warn("\"skins\" must be a list");
        for (const Json& s : list) {
            if (!s.is_object()) {
                in.Warn("a skin that is not an object is skipped");
                continue;
            }
            std::string name = in.Text(s, "name", "", "skin");
            if (name.empty()) {
                in.Warn("a skin without a name is skipped");
                continue;
            }
            // The cast drops a const that only FindSkin adds, since the skins are created here as
            // mutable objects. An entry called "default" finds the one made above and fills it,
            // which is why that name gives no warning about being listed twice.
            Skin* skin = const_cast<Skin*>(data.FindSkin(name));
            if (!skin) {
                data.skins.push_back(std::make_unique<Skin>());
                skin = data.skins.back().get();
                skin->name = name;
            } else if (name != "default") {
                in.Warn("skin \"", name, "\" is listed twice; the entries are merged");
            }
            SkinEntries(*skin, s);
        }
    }

    // May run more than once for the same skin. Resizing to the same slot count changes nothing
    // already there, so entries merge, and a later attachment or colour for the same place
    // replaces the earlier one.
    void SkinEntries(Skin& skin, const Json& s) {
        std::string where = "skin \"" + skin.name + "\"";
        skin.attachments.resize(data.slots.size());
        skin.hasColor.resize(data.slots.size(), false);
        skin.colors.resize(data.slots.size());
        if (auto it = s.find("attachments"); it != s.end()) {
            if (!it->is_object()) {
                in.Warn(where, ": \"attachments\" must map slot names to attachments");
            } else {
                for (auto& [slotName, entries] : it->items()) {
                    int slot = data.FindSlot(slotName);
                    if (slot < 0) {
                        in.Warn(where, ": no slot \"", slotName, "\"");
                        continue;
                    }
                    if (!entries.is_object()) {
                        in.Warn(where, " slot \"", slotName, "\": must map names to attachments");
                        continue;
                    }
                    for (auto& [attachmentName, body] : entries.items()) {
                        std::string at = where + " slot \"" + slotName + "\" attachment \"" +
                                         attachmentName + "\"";
                        if (!body.is_object()) {
                            in.Warn(at, ": not an object");
                            continue;
                        }
                        // Made before its name is registered, so a refused attachment adds no name
                        // to the slot.
                        auto made = MakeAttachment(attachmentName, body, at);
                        if (!made) continue;
                        int index = AttachmentName(slot, attachmentName);
                        auto& row = skin.attachments[slot];
                        // Rows grow only as far as they need to. Storing index 2 in an empty row
                        // leaves {null, null, attachment}, and Skin::Get reads the null entries as
                        // "this skin has none".
                        if (int(row.size()) <= index) row.resize(index + 1, nullptr);
                        // The raw pointer is taken before ownership moves into storage. It stays
                        // valid when storage grows, because the vector moves the owning pointers
                        // and not the attachments.
                        row[index] = made.get();
                        skin.storage.push_back(std::move(made));
                    }
                }
            }
        }
        if (auto it = s.find("colors"); it != s.end()) {
            if (!it->is_object()) {
                in.Warn(where, ": \"colors\" must map slot names to colours");
            } else {
                for (auto& [slotName, value] : it->items()) {
                    int slot = data.FindSlot(slotName);
                    if (slot < 0) {
                        in.Warn(where, ": no slot \"", slotName, "\"");
                        continue;
                    }
                    Color c;
                    if (!value.is_string() ||
                        !Color::FromHex(value.get<std::string>().c_str(), c)) {
                        in.Warn(where, " slot \"", slotName, "\": not a colour");
                        continue;
                    }
                    // The flag is what makes the colour count; without it the entry in colors is
                    // just a filler.
                    skin.hasColor[slot] = true;
                    skin.colors[slot] = c;
                }
            }
        }
    }

    // Runs once skins and animations have added their names to the slots. A slot without a default
    // keeps -1. A default nobody provides is added as a name after the warning, so the slot still
    // holds a valid index, and looking it up in a skin gives null.
    void ResolveSlotDefaults() {
        for (size_t i = 0; i < data.slots.size(); ++i) {
            if (slotDefaults[i].empty()) continue;
            SlotData& slot = data.slots[i];
            slot.attachment = slot.FindAttachmentName(slotDefaults[i]);
            if (slot.attachment < 0) {
                in.Warn("slot \"", slot.name, "\": no skin has attachment \"", slotDefaults[i],
                        "\"");
                slot.attachment = AttachmentName(int(i), slotDefaults[i]);
            }
        }
        // Every skin gets full rows, so lookups never go out of range.
        for (auto& skin : data.skins) {
            // This also covers a default skin the file never lists, whose tables are still empty
            // here. The rows themselves may stay shorter than attachmentNames; Skin::Get checks
            // for that.
            skin->attachments.resize(data.slots.size());
            skin->hasColor.resize(data.slots.size(), false);
            skin->colors.resize(data.slots.size());
        }
    }

    // ---- animations ----

    struct EventDefaults {
        int intValue = 0;
        float floatValue = 0;
        std::string stringValue;
    };
    std::vector<std::pair<std::string, EventDefaults>> eventDefaults;

    void Events(const Json& map) {
        if (map.is_null()) return;
        if (!map.is_object()) return in.Warn("\"events\" must map event names to payloads");
        for (auto& [name, body] : map.items()) {
            // An event whose body is not an object is still declared, with zeros and an empty
            // string as its payload.
            EventDefaults d;
            if (body.is_object()) {
                std::string where = "event \"" + name + "\"";
                d.intValue = in.Integer(body, "int", 0, where);
                d.floatValue = in.Number(body, "float", 0, where);
                d.stringValue = in.Text(body, "string", "", where);
            }
            eventDefaults.emplace_back(name, d);
        }
    }

    // The sort is stable, so keys at the same time keep their order in the file. Times 0, 1, 0.5
    // give one warning and come out as 0, 0.5, 1.
    template <typename K> void SortKeys(std::vector<K>& keys, const std::string& where) {
        bool sorted = std::is_sorted(keys.begin(), keys.end(),
                                     [](const K& a, const K& b) { return a.time < b.time; });
        if (sorted) return;
        in.Warn(where, ": keys are not in time order; sorted");
        std::stable_sort(keys.begin(), keys.end(),
                         [](const K& a, const K& b) { return a.time < b.time; });
    }

    // A key without a time sits at 0, so the first key of a timeline may leave it out.
    float KeyTime(const Json& key, const std::string& where) {
        float t = in.Number(key, "time", 0, where);
        if (t < 0) {
            in.Warn(where, ": negative time taken as 0");
            t = 0;
        }
        return t;
    }

    // Reads a list of keys: each key's time first, then fill reads the rest and may
    // drop the key by returning false. Kept keys push end out and come back in time order.
    template <typename K, typename Fill>
    std::vector<K> Keys(const Json& keys, const std::string& tw, float& end, Fill fill) {
        std::vector<K> out;
        for (const Json& k : keys) {
            if (!k.is_object()) continue;
            K key;
            key.time = KeyTime(k, tw);
            if (!fill(k, key)) continue;
            // One `end` is passed through all timelines of an animation: keys up to 1.2 in one and
            // 0.9 in another leave it at 1.2, which becomes the default duration.
            end = std::max(end, key.time);
            out.push_back(std::move(key));
        }
        SortKeys(out, tw);
        return out;
    }

    // Walks a "bones" or "slots" map: each name must resolve through find, and map its
    // timeline names to keys; each gets the index, the place for messages and the pair.
    template <typename Find, typename Each>
    void OwnerTimelines(const Json& map, const std::string& where, const char* kind,
                        const char* properties, Find find, Each each) {
        if (!map.is_object())
            return in.Warn(where, ": \"", kind, "s\" must map ", kind, " names to timelines");
        for (auto& [ownerName, timelines] : map.items()) {
            int owner = find(ownerName);
            std::string at = where + " " + kind + " \"" + ownerName + "\"";
            // Drops all timelines of this owner, since they would carry an index that points at
            // nothing.
            if (owner < 0) {
                in.Warn(where, ": no ", kind, " \"", ownerName, "\"");
                continue;
            }
            if (!timelines.is_object()) {
                in.Warn(at, ": must map ", properties, " to keys");
                continue;
            }
            for (auto& [property, keys] : timelines.items())
                each(owner, at, property, keys);
        }
    }

    void BoneTimelines(Animation& anim, const Json& map, const std::string& where, float& end) {
        auto find = [&](const std::string& n) { return data.FindBone(n); };
        OwnerTimelines(
            map, where, "bone", "rotate/translate/scale", find,
            [&](int bone, const std::string& at, const std::string& property, const Json& keys) {
                BoneTimeline t;
                t.bone = bone;
                // What a missing x or y means depends on the property: 0 moves nothing, and 1
                // keeps the size. A scale key with only "x": 2 reads as (2, 1), not as (2, 0),
                // which would flatten the bone.
                float defaultValue = 0;
                if (property == "rotate")
                    t.property = BoneTimeline::Property::Rotate;
                else if (property == "translate")
                    t.property = BoneTimeline::Property::Translate;
                else if (property == "scale")
                    t.property = BoneTimeline::Property::Scale, defaultValue = 1;
                else
                    return in.Warn(at, ": unknown timeline \"", property,
                                   "\" (rotate, translate or scale)");
                std::string tw = at + " " + property;
                if (!keys.is_array()) return in.Warn(tw, ": must be a list of keys");
                t.keys = Keys<BoneKey>(keys, tw, end, [&](const Json& k, BoneKey& key) {
                    key.curve = in.Curve(k, tw);
                    if (t.property == BoneTimeline::Property::Rotate) {
                        // A rotation key has a single value and carries it in x.
                        key.x = in.Number(k, "angle", 0, tw);
                    } else {
                        // Translations are lengths and take the file's scale, as the bones'
                        // positions did; scale keys are plain factors.
                        float unit = t.property == BoneTimeline::Property::Translate ? scale : 1;
                        key.x = in.Number(k, "x", defaultValue, tw) * unit;
                        key.y = in.Number(k, "y", defaultValue, tw) * unit;
                    }
                    return true;
                });
                // Timelines left without keys are not stored, so code that walks anim.bones can
                // count on at least one key in each.
                if (!t.keys.empty()) anim.bones.push_back(std::move(t));
            });
    }

    void SlotTimelines(Animation& anim, const Json& map, const std::string& where, float& end) {
        auto find = [&](const std::string& n) { return data.FindSlot(n); };
        OwnerTimelines(
            map, where, "slot", "color/attachment", find,
            [&](int slot, const std::string& at, const std::string& property, const Json& keys) {
                std::string tw = at + " " + property;
                if (!keys.is_array()) return in.Warn(tw, ": must be a list of keys");
                if (property == "color") {
                    ColorTimeline t;
                    t.slot = slot;
                    t.keys = Keys<ColorKey>(keys, tw, end, [&](const Json& k, ColorKey& key) {
                        key.curve = in.Curve(k, tw);
                        key.color = in.ColorOf(k, "color", Color::White(), tw);
                        return true;
                    });
                    if (!t.keys.empty()) anim.colors.push_back(std::move(t));
                } else if (property == "attachment") {
                    AttachmentTimeline t;
                    t.slot = slot;
                    t.keys =
                        Keys<AttachmentKey>(keys, tw, end, [&](const Json& k, AttachmentKey& key) {
                            std::string name = in.Text(k, "name", "", tw);
                            if (!name.empty()) {
                                // Has to be asked before AttachmentName, which adds the name. For
                                // the same reason a second key with the same unknown name gives no
                                // second warning.
                                if (data.slots[slot].FindAttachmentName(name) < 0)
                                    in.Warn(tw, ": no skin has attachment \"", name, "\"");
                                // An unknown name still gets an index. A skin without an
                                // attachment there answers null, so the key shows nothing instead
                                // of being lost.
                                key.attachment = AttachmentName(slot, name);
                            }
                            return true;
                        });
                    if (!t.keys.empty()) anim.attachments.push_back(std::move(t));
                } else {
                    in.Warn(at, ": unknown timeline \"", property, "\" (color or attachment)");
                }
            });
    }

    void DrawOrder(Animation& anim, const Json& keys, const std::string& where, float& end) {
        std::string tw = where + " drawOrder";
        if (!keys.is_array()) return in.Warn(tw, ": must be a list of keys");
        anim.drawOrder = Keys<DrawOrderKey>(keys, tw, end, [&](const Json& k, DrawOrderKey& key) {
            auto it = k.find("order");
            // A key without an order list stays in the timeline with an empty order.
            if (it == k.end() || !it->is_array()) return true;
            std::vector<bool> used(data.slots.size(), false);
            for (const Json& name : *it) {
                int slot = name.is_string() ? data.FindSlot(name.get<std::string>()) : -1;
                // Marking used slots, together with the fill-up below, makes every listed order a
                // full permutation. For slots a, b, c the list ["c", "a"] gives 2, 0 and then 1,
                // so b is drawn last.
                if (slot < 0 || used[slot]) {
                    in.Warn(tw, ": ", name.dump(), " is not a slot, or is listed twice");
                    continue;
                }
                used[slot] = true;
                key.order.push_back(slot);
            }
            // Slots the key leaves out keep their setup order, in front of the listed.
            if (key.order.size() != data.slots.size()) {
                in.Warn(tw, ": an order should list every slot; the rest are drawn last");
                for (size_t s = 0; s < data.slots.size(); ++s)
                    if (!used[s]) key.order.push_back(int(s));
            }
            return true;
        });
    }

    void AnimationEvents(Animation& anim, const Json& keys, const std::string& where, float& end) {
        std::string tw = where + " events";
        if (!keys.is_array()) return in.Warn(tw, ": must be a list of keys");
        anim.events = Keys<AnimationEvent>(keys, tw, end, [&](const Json& k, AnimationEvent& e) {
            e.name = in.Text(k, "name", "", tw);
            // Listeners could not tell a nameless event apart, so it is dropped here and does not
            // count towards the animation's end.
            if (e.name.empty()) {
                in.Warn(tw, ": an event needs a name");
                return false;
            }
            // The payload is settled in layers: the key's own value, else the one declared under
            // "events", else zero or empty. If "hit" declares int 5, a key without "int" carries 5
            // and a key with "int": 2 carries 2. An undeclared event is accepted.
            EventDefaults d;
            for (auto& [name, declared] : eventDefaults)
                if (name == e.name) d = declared;
            e.intValue = in.Integer(k, "int", d.intValue, tw);
            e.floatValue = in.Number(k, "float", d.floatValue, tw);
            e.stringValue = in.Text(k, "string", d.stringValue, tw);
            return true;
        });
    }

    void Animations(const Json& map) {
        if (map.is_null()) return;
        if (!map.is_object()) return in.Warn("\"animations\" must map names to animations");
        data.animations.reserve(map.size());
        for (auto& [name, body] : map.items()) {
            std::string where = "animation \"" + name + "\"";
            if (!body.is_object()) {
                in.Warn(where, ": not an object");
                continue;
            }
            Animation anim;
            anim.name = name;
            float end = 0;
            if (auto it = body.find("bones"); it != body.end())
                BoneTimelines(anim, *it, where, end);
            if (auto it = body.find("slots"); it != body.end())
                SlotTimelines(anim, *it, where, end);
            if (auto it = body.find("drawOrder"); it != body.end())
                DrawOrder(anim, *it, where, end);
            if (auto it = body.find("events"); it != body.end())
                AnimationEvents(anim, *it, where, end);
            // With the last key at 0.8, a missing duration gives 0.8 and so does a negative one. A
            // value of 1.0 adds 0.2 seconds after the last key, and one below 0.8 is taken as
            // written.
            anim.duration = in.Number(body, "duration", end, where);
            if (anim.duration < 0) anim.duration = end;
            data.animations.push_back(std::move(anim));
        }
    }

    void Mixes(const Json& mix) {
        if (mix.is_null()) return;
        if (!mix.is_object()) return in.Warn("\"mix\" must be an object");
        data.defaultMix = std::max(0.0f, in.Number(mix, "default", 0, "mix"));
        auto pairs = mix.find("pairs");
        if (pairs == mix.end()) return;
        if (!pairs->is_array()) return in.Warn("mix: \"pairs\" must be a list");
        for (const Json& p : *pairs) {
            if (!p.is_object()) continue;
            std::string from = in.Text(p, "from", "", "mix pair");
            std::string to = in.Text(p, "to", "", "mix pair");
            const Animation* a = data.FindAnimation(from);
            const Animation* b = data.FindAnimation(to);
            if (!a || !b) {
                in.Warn("mix pair \"", from, "\" -> \"", to, "\": no such animation");
                continue;
            }
            // A pair without a duration is stored as 0, not as the default mix, so that change has
            // no blend. Each pair covers one direction only.
            float d = std::max(0.0f, in.Number(p, "duration", 0, "mix pair"));
            // These pointers lead into data.animations, so that vector must not grow or be
            // reordered afterwards. This is why the mixes are read after all animations.
            data.mixes.push_back({a, b, d});
        }
    }
};
} // namespace

std::shared_ptr<const SkeletonData>
SkeletonJson::Parse(std::string_view text, const std::string& name, const std::string& imageDir) {
    json::Document doc;
    if (!doc.Parse(text, name)) return nullptr;
    const Json& root = *json::Access::Raw(doc.Root());
    if (!root.is_object()) {
        Log::Error("Skeleton ", name, ": the file must hold an object");
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    data->name = name;
    Reader in(data->name, doc);
    float scale = in.Number(root, "scale", 0.01f, "scale");
    // Zero would collapse every length, and the UI drawing divides by this value, so only a scale
    // above 0 gets through.
    if (!(scale > 0)) {
        in.Warn("\"scale\" must be above 0; 0.01 used");
        scale = 0.01f;
    }
    data->scale = scale;
    // The last two braces start slotDefaults and eventDefaults empty; the values follow the order
    // in which Builder declares its members.
    Builder b{in, *data, scale, imageDir, {}, {}};
    auto member = [&](const char* key) -> const Json& {
        static const Json none;
        auto it = root.find(key);
        return it == root.end() ? none : *it;
    };
    if (!b.Bones(member("bones"))) {
        Log::Error("Skeleton ", name, ": no bones");
        return nullptr;
    }
    b.Slots(member("slots"));
    b.Skins(member("skins"));
    b.Events(member("events"));
    b.Animations(member("animations"));
    // Placed after the animations because their attachment keys can add names too, and before the
    // data is handed out as const.
    b.ResolveSlotDefaults();
    b.Mixes(member("mix"));
    return data;
}

} // namespace engine

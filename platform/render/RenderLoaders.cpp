/*
 * Turns archive entries and records into textures, sprites and materials, and registers the
 * functions that do so. Loading has two steps: prepare sees only the entry's bytes and record and
 * yields a picture or a JSON document, then load builds the asset from that and may ask the
 * container for other assets. The prepared value travels as a shared_ptr<void>, so both steps of a
 * loader must agree on its real type. A failure is a null result, with its reason written to the
 * error text by the step that found it.
 */
#include "platform/render/RenderLoaders.h"

#include "platform/core/Json.h"
#include "platform/core/Types.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/storage/AssetContainer.h"
#include "platform/storage/Codecs.h"

#include <algorithm>

namespace platform {
namespace {

using storage::AssetContainer;
using storage::AssetLoader;
using storage::AssetLoaders;
using storage::AssetSource;

std::shared_ptr<void> DecodePicture(const AssetSource& source, std::string& error) {
    // An entry without bytes is not an error here: a sprite may name a texture instead, and
    // LoadTexture writes its own message when it gets nothing.
    if (source.bytes.empty()) return nullptr;
    auto img = std::make_shared<Image>();
    if (!storage::ImageCodec::Decode(source.bytes, *img, error)) return nullptr;
    return img;
}

float Number(const nlohmann::json& j, const char* key, float fallback) {
    return j.contains(key) && j[key].is_number() ? JsonFloat(j[key]) : fallback;
}

// An optional text field of a record; a value of another type is the record's error, not a
// library exception thrown at whoever loads it.
bool Text(const nlohmann::json& j, const char* key, std::string& out, const std::string& what, std::string& error) {
    if (!j.contains(key)) return true;
    if (!j[key].is_string()) {
        error = what + ": \"" + key + "\" must be a text";
        return false;
    }
    out = j[key].get<std::string>();
    return true;
}

// The container a picture was read from reads it again, while it is open.
Texture::EncodedSource SourceOf(AssetContainer& container, const AssetSource& source) {
    // A container nothing shares cannot be reached later: such pictures keep their pixels.
    if (source.bytes.empty() || container.weak_from_this().expired()) return nullptr;
    // The function lives on inside the texture, so it copies the name and type instead of
    // referring to the source. The weak pointer keeps a texture from holding its container open.
    return [from = container.weak_from_this(), name = source.record.name,
            type = source.record.type](std::vector<std::uint8_t>& bytes) {
        // Once the container is gone the read reports false. The error text is local and dropped,
        // so the caller learns only that the read failed.
        const auto c = from.lock();
        std::string error;
        return c && c->ReadBytes(name, type, bytes, error);
    };
}

std::shared_ptr<Asset> LoadTexture(const AssetSource& source, std::shared_ptr<void> prepared, AssetContainer& container,
                                   std::string& error) {
    if (!prepared) {
        // A decoding error already says more, so this message is used only when none was given.
        if (error.empty()) error = "texture '" + source.record.name + "' has no picture";
        return nullptr;
    }
    std::string filterMode;
    if (!Text(source.record.fields, "filterMode", filterMode, "texture '" + source.record.name + "'", error))
        return nullptr;
    // Moves the pixels out instead of copying them, which leaves the prepared image spent; it can
    // serve one load only. The cast relies on DecodePicture having made an Image.
    auto t = std::make_shared<Texture>(std::move(*std::static_pointer_cast<Image>(prepared)));
    t->name = source.record.name;
    t->KeepSource(SourceOf(container, source));
    // Any other text, or none, leaves the texture's own default filter in place.
    if (filterMode == "Point") t->filterMode = FilterMode::Point;
    return t;
}

std::shared_ptr<Asset> LoadSprite(const AssetSource& source, std::shared_ptr<void> prepared, AssetContainer& container,
                                  std::string& error) {
    const auto& f = source.record.fields;
    std::shared_ptr<Texture> texture;
    // A picture of the sprite's own comes before a "texture" field; the field is looked at only
    // when there is no prepared picture.
    if (prepared) {
        texture = std::make_shared<Texture>(std::move(*std::static_pointer_cast<Image>(prepared)));
        texture->name = source.record.name;
        texture->KeepSource(SourceOf(container, source));
    } else if (f.contains("texture") && f["texture"].is_string()) {
        // Loads by name from the same container, so several sprites can be cut from one sheet by
        // their "rect".
        texture = container.Load<Texture>(f["texture"].get<std::string>(), "texture");
        if (!texture) {
            error = "sprite '" + source.record.name + "': no texture '" + f["texture"].get<std::string>() + "'";
            return nullptr;
        }
    } else {
        error = "sprite '" + source.record.name + "' has neither a picture nor a texture";
        return nullptr;
    }
    // Starts as the whole texture and the centre, so a record without "rect" or "pivot" keeps
    // these values.
    Rect rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    Vector2 pivot(0.5f, 0.5f);
    // The codecs report a malformed value by throwing FieldError. It is turned into the error text
    // here, so one bad record fails its own sprite and does not throw at the caller.
    try {
        LoadContext ctx;
        if (f.contains("rect")) FieldCodec<Rect>::Read(f["rect"], rect, ctx);
        if (f.contains("pivot")) FieldCodec<Vector2>::Read(f["pivot"], pivot, ctx);
    } catch (const FieldError& e) {
        error = "sprite '" + source.record.name + "': \"rect\" or \"pivot\": " + e.what();
        return nullptr;
    }
    SpriteBorder border;
    if (f.contains("border")) {
        const auto& b = f["border"];
        // The order of the tests matters: the size is asked only of an array, and a value is read
        // as a number only once it is known to be one. [8, 8, 8] fails on its size and [8, 8, 8,
        // -1] on its last value.
        const bool fourNumbers =
            b.is_array() && b.size() == 4 && std::all_of(b.begin(), b.end(), [](const nlohmann::json& v) {
                return v.is_number() && v.get<double>() >= 0 && v.get<double>() <= 1e9;
            });
        if (!fourNumbers) {
            // A wrong border would draw every panel made from it wrong; better to refuse the sprite.
            error = "sprite '" + source.record.name +
                    "': \"border\" must be [left, bottom, right, top], pixels of 0 or more";
            return nullptr;
        }
        border = SpriteBorder{b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
    }
    auto s = Sprite::Create(texture, rect, pivot, Number(f, "pixelsPerUnit", 100), border);
    s->name = source.record.name;
    return s;
}

std::shared_ptr<void> ParseMaterial(const AssetSource& source, std::string& error) {
    // Works on a copy, since the entry's keys are written over the record's fields below.
    auto doc = std::make_shared<nlohmann::json>(source.record.fields);
    if (!source.bytes.empty()) {
        try {
            auto entry = ReadJson(AsText(source.bytes));
            // Thrown inside the try so that an entry that is valid JSON but not an object is
            // reported the same way as one that does not parse.
            if (!entry.is_object()) throw std::runtime_error("not an object");
            // The entry wins key by key, and keys found only in the record survive. A value is
            // replaced whole: "floats" in the entry drops the record's "floats" and does not merge
            // with them.
            for (auto& [k, v] : entry.items()) (*doc)[k] = v;
        } catch (const std::exception& e) {
            error = "material '" + source.record.name + "': " + e.what();
            return nullptr;
        }
    }
    return doc;
}

std::shared_ptr<Asset> LoadMaterial(const AssetSource& source, std::shared_ptr<void> prepared,
                                    AssetContainer& container, std::string& error) {
    // ParseMaterial has already written the reason.
    if (!prepared) return nullptr;
    const auto& doc = *std::static_pointer_cast<nlohmann::json>(prepared);
    std::string shader = "Sprites/Default", textureName;
    const std::string what = "material '" + source.record.name + "'";
    if (!Text(doc, "shader", shader, what, error) || !Text(doc, "texture", textureName, what, error)) return nullptr;
    // The shader has to be in place before the floats, because SetFloat drops names the current
    // shader does not have.
    auto m = Material::Create(shader);
    m->name = source.record.name;
    if (doc.contains("floats") && doc["floats"].is_object())
        for (auto& [k, v] : doc["floats"].items())
            if (v.is_number()) {
                try {
                    m->SetFloat(k, JsonFloat(v));
                } catch (const FieldError& e) {
                    error = what + ": float '" + k + "': " + e.what();
                    return nullptr;
                }
            }
    if (doc.contains("color")) {
        try {
            LoadContext ctx;
            FieldCodec<Color>::Read(doc["color"], m->color, ctx);
        } catch (const std::exception& e) {
            error = "material '" + source.record.name + "': colour: " + e.what();
            return nullptr;
        }
    }
    // A texture that cannot be loaded leaves mainTexture null and the material still loads, unlike
    // a sprite, which is refused without its texture.
    if (!textureName.empty()) m->mainTexture = container.Load<Texture>(textureName, "texture");
    return m;
}

} // namespace

// Pairs each prepare function with the load function that casts its result back, so the two must
// be changed together: DecodePicture yields an Image, ParseMaterial a JSON document. Textures and
// sprites share their file extensions, so an extension alone does not tell the two apart; the
// registered type name and the produced type do.
void RegisterRenderLoaders() {
    AssetLoader texture;
    texture.produces = &typeid(Texture);
    texture.extensions = {".png", ".jpg", ".jpeg"};
    texture.prepare = DecodePicture;
    texture.load = LoadTexture;
    AssetLoaders::Register("texture", std::move(texture));

    AssetLoader sprite;
    sprite.produces = &typeid(Sprite);
    sprite.extensions = {".png", ".jpg", ".jpeg"};
    sprite.prepare = DecodePicture;
    sprite.load = LoadSprite;
    AssetLoaders::Register("sprite", std::move(sprite));

    AssetLoader material;
    material.produces = &typeid(Material);
    material.extensions = {".mat.json"};
    material.prepare = ParseMaterial;
    material.load = LoadMaterial;
    AssetLoaders::Register("material", std::move(material));

    Assets::RegisterScheme(
        "builtin",
        [](const std::string& path, const std::type_info& wanted, std::string& error) -> std::shared_ptr<Asset> {
            auto s = BuiltinSprite(path);
            if (!s) {
                error = "no built-in asset '" + path + "'";
                return nullptr;
            }
            // One built-in name serves two types: a request for exactly Texture gets the picture
            // behind the sprite, and any other request gets the sprite itself.
            if (wanted == typeid(Texture)) return s->texture();
            return s;
        });
}

} // namespace platform

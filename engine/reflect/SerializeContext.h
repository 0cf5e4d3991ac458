#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/reflect/LoadError.h"

namespace eng {

class Object;
class Asset;
using Json = nlohmann::json;

// Where a value is read from: the file, the object path and the field being read, so
// that every error can name all three. References are resolved only once every object of
// the tree exists, through fixups run by the reader at the end.
class ReadContext {
public:
    virtual ~ReadContext() = default;

    std::string file;
    std::string objectPath;
    std::string field;

    [[noreturn]] void Fail(const std::string& message) const;
    std::string Where() const;

    // Turns a reference value ({"ref": "A/B:Type"}, {"id": n}, null) into its object.
    // Called from fixups; fails with a LoadError when the reference does not resolve.
    virtual Object* ResolveRef(const Json& desc) = 0;

    // An asset a copy handed over by pointer ({"stash": n}); null when there is none.
    virtual std::shared_ptr<Asset> StashedAsset(const Json&) { return nullptr; }

    // Runs `fn` after the whole tree is built, with the error location it was queued with.
    void Defer(std::function<void(ReadContext&)> fn);
    void RunFixups();

private:
    struct Fixup {
        std::string objectPath, field;
        std::function<void(ReadContext&)> fn;
    };
    std::vector<Fixup> m_fixups;
};

// Writing values out: references become paths inside the written tree or ids outside it.
class WriteContext {
public:
    virtual ~WriteContext() = default;
    virtual Json WriteRef(const Object* target) = 0;
    // An asset is written as its path; an asset made in code has none and is written as
    // null, except in copies, which hand it over by pointer.
    virtual Json WriteAsset(const std::shared_ptr<Asset>& asset);
};

} // namespace eng

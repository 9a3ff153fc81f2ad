// The root object and error raising. The settings-section operations live in
// SettingsSections.cpp.
#include "shell/Object.hpp"

namespace {

// The two objects every part reaches through Object; the root object of
// start-up names them.
struct Roots {
    SystemObject* system = nullptr;
    Resource* resource = nullptr;
};
Roots roots;

} // namespace

Object::Object(ObjectInfo info, SystemObject* system, Resource* resource)
    : info_(std::move(info))
{
    if (system)
        roots.system = system;
    if (resource)
        roots.resource = resource;
}

Object::~Object() = default;

int Object::SaveProperties()
{
    return Object::LoadProperties();
}

int Object::LoadProperties()
{
    return 1;
}

void Object::Update()
{
    DoNothing();
}

SystemObject* Object::GetSystem()
{
    return roots.system;
}

Resource* Object::GetResource()
{
    return roots.resource;
}

void Object::ForgetSystem()
{
    roots.system = nullptr;
}

void Object::ForgetResource()
{
    roots.resource = nullptr;
}

void Object::ForgetRoots()
{
    roots = Roots{};
}

void Object::ThrowError(std::string nameSuffix, std::string typeSuffix, std::string functionSuffix,
                        std::string text) const
{
    const ObjectInfo record = GetInfo();
    ErrorInfo error;
    error.level = 0;
    error.info = "[Name]:" + record.Get("Name") + nameSuffix + "\n" + "[Type]:" + record.Get("Type") + typeSuffix +
                 "\n" + "[Error]:\\\\" + text;
    error.function = record.Get("Function") + functionSuffix;
    throw Exception(error);
}

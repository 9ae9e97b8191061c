#pragma once

#include <Ryvelcore/Common.h>

#include <typeinfo>

namespace Ryvelcore {

/// A request-mapping path with its two message classes.
struct Route {
    std::string_view path;
    const std::type_info* requestClass;
    BodyPtr (*makeRequest)();
    BodyPtr (*makeResponse)();
};

/// Null unless the path is exactly one of the table's.
const Route* findRoute(std::string_view path);

/// The path of a request class, so that no sender can pair a body with the wrong one.
std::string_view pathOf(const std::type_info& requestClass);

inline std::string_view pathOf(const CorvaneBody& request) {
    return pathOf(typeid(request));
}

/// An empty request of the context, as its own class.
template <class RequestBody>
std::shared_ptr<RequestBody> createRequest(Corvane::CorvaneContext& context) {
    return std::static_pointer_cast<RequestBody>(
        context.createRequestBody(pathOf(typeid(RequestBody))));
}

}  // namespace Ryvelcore

#include <Ryvelcore/bike/BikeStation.h>
#include <Ryvelcore/messages/GatewayMessages.h>
#include <Ryvelcore/platform/Text.h>
#include <Ryvelcore/service/BikeGateWay.h>
#include <Ryvelcore/service/Replies.h>

namespace Ryvelcore {
namespace {

constexpr std::size_t dockKeyCharacters = 3;

BikeStation::ParkingInfo readDocks(const RetNetpointInfo& reply) {
    const std::string pieces = Optional::toString(reply.posinfos);
    BikeStation::ParkingInfo docks;
    for (const std::string_view piece : Text::split(pieces, ',')) {
        const auto characters = Text::characterOffsets(piece);
        if (characters.size() <= dockKeyCharacters) continue;
        const std::size_t stateStart = characters[dockKeyCharacters];
        docks[std::string(piece.substr(0, stateStart))] = piece.substr(stateStart);
    }
    return docks;
}

}  // namespace

Promise<BikeStation::ParkingInfo> BikeStation::loadParkingInfo() const {
    return onSuccess<RetNetpointInfo>(
        BikeGateWay::getInstance().postParkingInfo(serviceInfo_, Optional::toString(number)),
        readDocks);
}

}  // namespace Ryvelcore

// A whole ride, from finding a city to logging out, against the server that RYVEL_HOST names.
//
//     tour [--verbose] [APP_ID [LATITUDE LONGITUDE]]
//
// To read from top to bottom it waits for each promise with `get`, which throws a rejection.
// An application with a user interface would use `then` and `catchError` on its main queue.

#include <Ryvelcore/Ryvelcore.h>

#include <array>
#include <iomanip>
#include <iostream>
#include <random>
#include <sstream>

using namespace Ryvelcore;

namespace {

/// One line of the story, written at once because observers speak from other threads.
template <class... Parts>
void say(const Parts&... parts) {
    // The line has its own stream, so a width set by one caller cannot leak into another thread's
    // output.
    std::ostringstream line;
    (line << ... << parts);
    std::cout << "  " + line.str() + "\n" << std::flush;
}

// Absent text shows as "-", while text that is present but empty shows as nothing.
std::string text(const OptionalText& value) {
    return Optional::toString(value, "-");
}

std::string text(const OptionalDate& date) {
    return date ? Date::toString(*date) : "-";
}

// Leaves out the detail, which `main` prints separately when a scene fails.
std::string text(const KxReturnInfo& code) {
    return code.retCode + " " + code.retMsg;
}

/// A new number for each run, since a server registers a number only once.
std::string randomPhoneNumber() {
    std::random_device random;
    // The range holds exactly the eight-digit numbers, so the result always has 11 digits and
    // needs no zero padding.
    return "137" + std::to_string(std::uniform_int_distribution(10'000'000, 99'999'999)(random));
}

/// The object of a notification tells what happened.
std::string describe(const Notification& notification) {
    if (const auto city = notification.object<ServiceInfo>()) return "city " + text(city->name());
    // `added` tells whether the object is a Boolean at all, and `*added` is its value. A false
    // value therefore still gives "removed" and does not fall through to the next test.
    if (const auto added = notification.object<bool>()) return *added ? "added" : "removed";
    if (const auto order = notification.object<PayOrder>()) return "order " + order->orderId;
    if (const auto status = notification.object<UserRentalStatus>()) {
        return text(*status->businessStatus);
    }
    return notification.object<UserInfo>() ? "the user" : "no object";
}

void showNotifications() {
    // setUp registers these before the first scene plays, so the very first login is reported too.
    for (const std::string_view name :
         {UserInfo::NOTIFY_USER_LOGIN, UserInfo::NOTIFY_USER_LOGOUT,
          BikeBusinessService::NOTIFY_FAVORITE_CHANGED,
          BikeBusinessService::NOTIFY_USER_STATUS_CHANGED, PayOrder::NOTIFY_PAY_FINISHED}) {
        NotificationCenter::getInstance().addObserver(
            name, /*object=*/nullptr, /*queue=*/nullptr, [](const Notification& posted) {
                // The lambda captures nothing, so it can be called at any later time without
                // depending on a local variable.
                say("* ", posted.name, " (", describe(posted), ")");
            });
    }
}

/// What the scenes hand on to one another.
struct Tour {
    std::string appId = "ryvel-demo";
    std::string latitude = "30.27";
    std::string longitude = "120.15";

    // A reference to the user that the library hands out, not a copy. Moving or copying a Tour
    // leaves it bound to the same user.
    UserInfo& user = UserInfo::getUserInfo();
    std::string phone = randomPhoneNumber();
    // Must hold whatever password the server knows at the moment, because the scenes log in with
    // it.
    std::string password = "first-password";

    // Empty at first. `discover` sets the city and its service, `findStations` the station,
    // `lookAtDocks` the dock and `openTrade` the order. Later scenes use them without a check, so
    // these must have played before.
    ServiceInfoPtr city;
    std::shared_ptr<BikeBusinessService> bikes;
    BikeStationPtr station;
    std::string dock;
    PayOrderPtr order;
};

void discover(Tour& tour) {
    const auto app = AppInfo::getAppInfo(tour.appId).get();
    if (app->appVersion) say("Newest version: ", app->appVersion->version());
    if (app->announcement && app->announcement->isLatest()) {
        say("Announcement: ", text(app->announcement->title));
        app->announcement->consume();
    }

    const auto business = app->selectAppBusinessById(AppBusinessType::Dovrel);
    const auto cities = business->loadServices().get();
    for (const auto& city : cities) say(business->bName(), " in ", text(city->name()));
    // Must come before `front`, which is undefined on an empty list.
    if (cities.empty()) throw Err::rejection(Err::OBJ_NOT_EXIST, "There is no city");

    tour.city = business->selectServiceById(cities.front()->id()).get();
    // The service comes back under a more general type, and the cast reaches the bicycle calls
    // that the other scenes make.
    tour.bikes = std::dynamic_pointer_cast<BikeBusinessService>(tour.city->getBusinessService());
    const auto terms = tour.bikes->getBikeBusinessStatus().get();
    say("Run by ", text(terms->carrierName), "; opening trade costs ", text(terms->openmoney));
}

void registerAndLogIn(Tour& tour) {
    // The promise yields the code itself, so the scene goes on without input. The code belongs to
    // this phone number, and the registration must name the same one.
    const std::string code = tour.user.getRegistVCode(tour.appId, tour.phone).get();
    // The name ends in an underscore because `register` is a reserved word in C++.
    tour.user.register_(tour.phone, tour.password, code).get();
    say("Registered ", tour.phone, " as ", text(tour.user.userId()));
    tour.user.login(tour.phone, tour.password).get();
}

void showMember(Tour& tour) {
    tour.user.setUserId(std::nullopt);  // The server is asked only while the id is unknown.
    // The promise's own value is dropped; what it fetched is read from the shared user below.
    tour.user.getMemberInfo().get();
    say(text(tour.user.userId()), ", phone ", text(tour.user.phone()), ", since ",
        text(tour.user.regDate()));
}

void findStations(Tour& tour) {
    const auto stations =
        tour.bikes->queryNearStations(tour.latitude, tour.longitude, "2000").get();
    say("number  bicycles  free docks  name, address");
    for (const auto& station : stations) {
        // A width holds only for the next part, so each column sets its own. The widths 6, 10 and
        // 12 line up with the heading.
        say(std::setw(6), text(station->number), std::setw(10), text(station->rentCount),
            std::setw(12), text(station->restoreCount), "  ", text(station->name), ", ",
            text(station->address));
        // Counts are text, hence the comparison with "0". The first station that passes is kept,
        // and the loop goes on so that the others are still listed.
        if (!tour.station && station->rentCount != "0") tour.station = station;
    }
    if (!tour.station) throw Err::rejection(Err::OPER_NOBIKE, "No station nearby has a bicycle");

    const auto namesakes = tour.bikes->queryStations(*tour.station->name).get();
    say("Searching for ", *tour.station->name, " finds ", namesakes.size());
    // Replaces the list entry with the station's own status reply. The later scenes read docks,
    // number and name from this object.
    tour.station = tour.bikes->getStationStatus(*tour.station->number).get();
    say("Its status dates from ", text(tour.station->updatetime));
}

void lookAtDocks(Tour& tour) {
    for (const auto& [dock, state] : tour.station->loadParkingInfo().get()) {
        const bool hasBicycle = state != "0";
        say("Dock ", dock, hasBicycle ? ": a bicycle" : ": free");
        // Keeps the first dock with a bicycle for `rent`. An empty name means that none has been
        // chosen yet.
        if (hasBicycle && tour.dock.empty()) tour.dock = dock;
    }
}

void keepFavourite(Tour& tour) {
    // The call is a toggle. Without the test, a station that is already a favourite would be
    // removed.
    if (!tour.bikes->isFavorite(tour.station)) tour.bikes->addOrRemoveFavorite(tour.station);
    for (const auto& station : tour.bikes->queryFavoriteStations())
        say("Favourite: ", text(station->name));
}

void openTrade(Tour& tour) {
    const auto status = tour.bikes->enabletrade().get();
    // Kept for `pay`, which is why opening trade has to come before payment.
    tour.order = status->payOrder;
    say("Account: ", text(*status->businessStatus), "; order ", tour.order->orderId, " is to pay");
}

void pay(Tour& tour) {
    const auto charge = tour.order->getPayCharge(PayChargeChannel::alipay).get();
    // Only shows the data that an application would pass to the payment provider.
    say("For the payment provider: ", charge->data);
    tour.order->checkOrder().get();
    // `checkOrder` comes first and its own result is dropped; the status is then read from the
    // order. Err::get turns that status into a code with a message, which the overload for
    // KxReturnInfo prints.
    say("Order: ", text(*Err::get(tour.order->orderStatus())));
}

void rent(Tour& tour) {
    // Needs the station from `findStations` and the dock from `lookAtDocks`.
    const auto status = tour.bikes->rentalBike(*tour.station->number, tour.dock).get();
    say("Dock ", tour.dock, " of ", *tour.station->name, ": ", text(*status->businessStatus));
}

void showStatus(Tour& tour) {
    const auto status = tour.bikes->getUserRentalStatus().get();
    say("Riding since ", text(status->rentalTime), "; rides before: ", text(status->useTimes));
}

void showHistory(Tour& tour) {
    for (const auto& ride : tour.bikes->queryRentalRecorders().get()) {
        say("Bicycle ", text(ride->bikeId), " from ", text(ride->hirestationName), " to ",
            text(ride->restorestationName), " at ", text(ride->rentTime));
    }
    for (const auto& order : tour.bikes->queryPayOrders().get()) {
        say("Order ", order->orderId, ": ", text(order->subject()), ", ",
            text(order->orderMoney()));
    }
}

void closeTrade(Tour& tour) {
    say("Account: ", text(*tour.bikes->disabletrade().get()->businessStatus));
}

void writeMail(Tour& tour) {
    // The temporary mail lives to the end of the full expression, so it still exists while `get`
    // waits.
    UserMail("A fine ride", "The bell is a little quiet.")
        .submit(tour.appId, tour.city->id())
        .get();
    for (const auto& mail : tour.user.queryUserMails().get())
        say("Mail ", mail->id, ": ", mail->title);
}

void renewPassword(Tour& tour) {
    // Shows both ways to a new password: this one needs the old password, the reset below only a
    // code sent for the phone number.
    tour.user.changePassword(tour.password, "second-password").get();
    say("Changed");
    // The second password is never stored in the tour, because the reset does not ask for it. From
    // here on the tour holds the third, which the login below uses.
    tour.password = "third-password";
    const std::string code = tour.user.getResetPasswordVCode(tour.appId, tour.phone).get();
    tour.user.resetPassword(tour.phone, tour.password, code).get();
    say("Reset; logging in again renews the saved login");
    tour.user.login(tour.phone, tour.password).get();
}

void changePhone(Tour& tour) {
    // The number changes before the code is requested, since the code has to belong to the new
    // number. It is the same request that registration makes.
    tour.phone = randomPhoneNumber();
    const std::string code = tour.user.getRegistVCode(tour.appId, tour.phone).get();
    tour.user.bindNewPhoneNumber(tour.phone, code).get();
    say("The account now belongs to ", tour.phone);
}

void logOut(Tour& tour) {
    tour.user.logout();
    // `logout` does not wait, and an exit now could cut its request off. The stations need no
    // member, so a last look at them gives it time.
    const auto station = tour.bikes->getStationStatus(*tour.station->number).get();
    say("Logged out; ", *station->name, " has ", text(station->rentCount), " to rent");
}

// A plain function pointer is enough, as the scenes keep their state in the Tour, and it lets the
// table be a compile-time constant.
struct Scene {
    std::string_view title;
    void (*play)(Tour&);
};

// The order is part of the program, because scenes use what earlier ones left in the Tour. Login
// precedes the member's scenes, and logout comes last. A new scene belongs after those that fill
// the fields it reads.
constexpr auto scenes = std::to_array<Scene>({
    {"Discovery", discover},
    {"Registration and login", registerAndLogIn},
    {"Member information", showMember},
    {"Stations", findStations},
    {"Docks", lookAtDocks},
    {"A favourite", keepFavourite},
    {"Opening trade", openTrade},
    {"Payment", pay},
    {"Rental", rent},
    {"Status", showStatus},
    {"Records and orders", showHistory},
    {"Closing trade", closeTrade},
    {"Mail", writeMail},
    {"Password", renewPassword},
    {"A new phone number", changePhone},
    {"Logout", logOut},
});

Tour setUp(std::vector<std::string> arguments) {
    // `erase` removes the flag wherever it stands and returns how many it removed. The remaining
    // arguments close up, so their positions below do not depend on the flag.
    if (std::erase(arguments, "--verbose") == 0) {
        Corvane::Console::setConsoleSink(nullptr);
        Corvane::Console::setLogSink(nullptr);
    }
    showNotifications();

    Tour tour;
    if (!arguments.empty()) tour.appId = arguments[0];
    // A latitude without a longitude is ignored and both defaults stay. After "--verbose my-app
    // 30.3 120.2" three arguments remain, and both coordinates are taken.
    if (arguments.size() >= 3) {
        tour.latitude = arguments[1];
        tour.longitude = arguments[2];
    }
    return tour;
}

}  // namespace

int main(int argc, char** argv) {
    // Starts at argv + 1 to leave out the program's name, so index 0 in `setUp` is the app id.
    Tour tour = setUp({argv + 1, argv + argc});
    for (const Scene& scene : scenes) {
        // endl flushes the title, so it appears before the scene waits for the server and before
        // an error goes to the other stream.
        std::cout << '\n' << scene.title << std::endl;
        try {
            scene.play(tour);
        } catch (const KxReturnInfo& error) {
            // The try block sits inside the loop so that the message can name the scene. The tour
            // stops here, because later scenes rely on what this one should have left behind.
            std::cerr << scene.title << " failed: " << text(error) << " (" << text(error.detail())
                      << ")\n";
            return 1;
        }
    }
}

#pragma once

#include <memory>
#include <string>

#include "core/service_options.h"

namespace services {

class Store;

// One running service: the store, the keys, the api role on HTTP, the rooms role on ENet and the
// worker role, as the options ask. Tests run it in-process on port 0 with a temporary data folder.
class ServiceApp {
  public:
    // Opens the store (migrating it), the keys and the tables; throws std::runtime_error with a
    // message for the operator when one of them cannot be used.
    explicit ServiceApp(ServiceOptions options);
    ~ServiceApp();

    // Starts listening; false with `error` set when the address cannot be used.
    bool Start(std::string& error);
    void Stop();
    int HttpPort() const;
    int RoomsPort() const;
    // Players connected to the rooms role who completed their Hello.
    int RoomsConnections() const;
    Store& GetStore();

  private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// Refuses to serve plain HTTP beyond this machine unless the operator insists.
bool NeedsTlsRefusal(const ServiceOptions& options);

// Opens the store at the options' data folder.
std::unique_ptr<Store> OpenStore(const ServiceOptions& options);

}  // namespace services

/*
 * Serves a player's own profile, the public view of any player, and changes to one's own name and
 * picture. The write handler checks the complete body before it touches the store, then reads the
 * user back so the reply shows what is stored.
 */
#include "core/api_context.h"
#include "core/json_replies.h"
#include "online_common/profile_rules.h"

namespace services {

void AddProfileRoutes(HttpService& http, const ApiContext& api) {
    // Before "/v1/users/{id}": the first route that matches serves.
    http.Route("GET", "/v1/users/me", Access::User, [&api](RequestContext& request) {
        const auto user = api.store.FindUser(*request.userId);
        if (!user) return Reply::Error(404, "not_found", "No such user.");
        return JsonReply(200, UserJson(*user));
    });
    http.Route("GET", "/v1/users/{id}", Access::Public, [&api](RequestContext& request) {
        // An unreadable id, an unknown user and a banned one get the same 404, so the reply does
        // not reveal which it was.
        const auto id = ParseId(request.params[0]);
        const auto user = id ? api.store.FindUser(*id) : std::nullopt;
        if (!user || user->banned) return Reply::Error(404, "not_found", "No such user.");
        return JsonReply(200, UserJson(*user));
    });

    // Only the owner writes a profile, and only a name and a built-in picture: any other field
    // (a photo address, an e-mail) is refused rather than ignored.
    http.Route("PUT", "/v1/users/me", Access::User, [&api](RequestContext& request) {
        const auto body = online_common::StrictJson::ParseObject(request.Body());
        if (!body) return BadBody();
        // Parsed a second time, now as plain Json, because the loop below needs to walk over the
        // keys; the strict parse has already refused bad bodies.
        const auto raw = Json::parse(request.Body(), nullptr, false);
        for (const auto& [key, value] : raw.items())
            if (key != "name" && key != "avatar")
                return Reply::Error(400, "unknown_field", "Only name and avatar can be changed.");
        std::optional<std::string> name;
        std::optional<int> avatar;
        if (body->Has("name")) {
            // Has is asked first, so a field that is present but unusable is an error instead of
            // passing for one left out.
            name = body->String("name");
            if (!name || !online_common::IsValidDisplayName(*name))
                return Reply::Error(400, "invalid_name",
                                    "Names have 3 to 20 letters, digits, spaces, '.', '_' or '-'.");
        }
        if (body->Has("avatar")) {
            const auto value = body->Integer("avatar");
            if (!value || !online_common::IsBuiltInAvatar(*value))
                return Reply::Error(400, "invalid_avatar", "Pick one of the game's pictures.");
            avatar = int(*value);
        }
        if (!name && !avatar) return BadBody();
        // Both values go in together after both checks, so a bad avatar cannot leave a new name
        // half applied.
        api.store.UpdateProfile(*request.userId, name, avatar);
        const auto user = api.store.FindUser(*request.userId);
        if (!user) return Reply::Error(404, "not_found", "No such user.");
        return JsonReply(200, UserJson(*user));
    });
}

}  // namespace services

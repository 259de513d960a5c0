#pragma once
// A form or data module of the application: a component without owner that the
// application finds by name while it lives (FindGlobalComponent).

#include <string>
#include <string_view>

#include "platform/data/Component.h"

namespace fr {

class ApplicationModule : public Component {
public:
    explicit ApplicationModule(std::string name);
    ~ApplicationModule() override;
};

// The living module of that name, letter case ignored; the first made when several share
// it; none when there is none.
ApplicationModule* FindGlobalComponent(std::string_view name);

}  // namespace fr

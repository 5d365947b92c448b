#pragma once

#include "app/Core.hpp"
#include "shell/MainPage.hpp"

namespace Quorvalette {

/// The areas of the application. Each may use the core and the areas above it.
struct Areas {
    explicit Areas(Core& shared) : core(shared) { core.controllers.Add(mainPage); }

    Core& core;

    MainPage mainPage;
};

}  // namespace Quorvalette

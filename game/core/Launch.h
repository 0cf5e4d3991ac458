#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/support/PersistentSingleton.h"

// The start-up object of the first scene: it shows the splash, loads "Main" and then
// removes itself. It survives the load, so the splash stays up while "Main" starts.
class Launch : public PersistentSingleton<Launch> {
public:
    void Start() override;
    void Close();

    static void Describe(eng::TypeBuilder<Launch>& t) { t.Base<eng::Behaviour>().Method("Close", &Launch::Close); }

private:
    eng::Routine StartUp();
};

#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeRegistry.h"

// The start-up object of the first scene: it shows the splash, loads "Main" and then
// removes itself. It survives the load, so the splash stays up while "Main" starts.
class Launch : public eng::Behaviour {
public:
    static eng::Ref<Launch> Instance;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Close();

    static void Describe(eng::TypeBuilder<Launch>& t) { t.Base<eng::Behaviour>().Method("Close", &Launch::Close); }

private:
    eng::Routine StartUp();
    bool m_isCopy = false;
};

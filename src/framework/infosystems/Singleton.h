#pragma once
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeName.h"

namespace Orvane::Common::InfoSystems::SystemImplementation {

// A lazily created single component of class T. It is found in the loaded scenes or created on a new object that
// survives scene loads. Once the application quits or an instance is destroyed, it is gone for good.
template <typename T> class Singleton : public Aeon::Component {
public:
    static T* Instance() {
        if (m_ShuttingDown) {
            Aeon::Log::Warning("[Singleton] Instance '" + Aeon::FullTypeName<T>() +
                               "' already destroyed. Returning null.");
            return nullptr;
        }
        std::lock_guard lock(m_Lock);
        if (!m_Instance) {
            Aeon::Runtime* runtime = Aeon::Runtime::Current();
            if (!runtime) return nullptr;
            if (Aeon::Scene* scene = runtime->ActiveScene()) m_Instance = scene->FindObjectOfType<T>();
            if (!m_Instance) m_Instance = runtime->PersistentScene().FindObjectOfType<T>();
            if (!m_Instance) {
                std::unique_ptr<Aeon::SceneObject> object =
                    std::make_unique<Aeon::SceneObject>(Aeon::FullTypeName<T>() + " (Singleton)");
                T& created = object->AddComponent<T>();
                m_Instance = &created;
                object->SetDontDestroyOnLoad(true);
                runtime->PersistentScene().AddRoot(std::move(object));
            }
        }
        return m_Instance;
    }

    void OnApplicationQuit() override { m_ShuttingDown = true; }
    void OnDestroy() override {
        m_ShuttingDown = true;
        if (m_Instance == this) m_Instance = nullptr;
    }

    // A fresh process state for each test case.
    static void ResetForTests() {
        m_ShuttingDown = false;
        m_Instance = nullptr;
    }

protected:
    static inline bool m_ShuttingDown = false;
    static inline std::mutex m_Lock;
    static inline T* m_Instance = nullptr;
};

} // namespace Orvane::Common::InfoSystems::SystemImplementation

#pragma once

namespace Tessel::Aeonfold {

// The social-network SDK of the phone builds. The desktop has none: initializing only notes that it happened.
class SocialNetwork {
public:
    static void Initialize();
    static bool IsInitialized();
    static void ResetForTests();
};

} // namespace Tessel::Aeonfold

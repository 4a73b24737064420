#pragma once
// The engine fixture with every manager type of the foundation reset: each test's engine
// shuts the managers down when it is torn down, and the next test must find them fresh.

#include "foundation/CoolPool.h"
#include "foundation/EventManager.h"
#include "foundation/GameManager.h"
#include "foundation/SceneMaster.h"
#include "foundation/Tweener.h"
#include "support/EngineFixture.h"

class FoundationFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        ResetManagers();
        EngineFixture::SetUp();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        ResetManagers();
    }

    // Further manager types a test file defines; reset together with the foundation's.
    virtual void ResetTestManagers() {}

private:
    void ResetManagers() {
        CoolPool::ResetForTests();
        EventManager::ResetForTests();
        GameManager::ResetForTests();
        SceneMaster::ResetForTests();
        Tweener::ResetForTests();
        ResetTestManagers();
    }
};

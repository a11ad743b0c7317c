/*
 * Registers the AllGuns list, from which Player::awake picks the gun to spawn.
 */
#include "shooting/GunManager.h"

PR_COMPONENT(GunManager) { t.field("AllGuns", &GunManager::AllGuns); }

/*
 * Adds the battle's groups and kinds to the registry, pairing each class with its name and its
 * parent. Enemies, enemy projectiles and obstacles go under three groups, while the tower, its
 * arrow, effects, coins and texts go straight under entity. Queries and collision lists elsewhere,
 * such as the tower's search for the nearest def_enemy, name a group, so the parent given here is
 * what ties a new kind into them.
 */
#include "combat/drops.h"
#include "combat/effects.h"
#include "combat/enemy.h"
#include "combat/enemy_weapons.h"
#include "combat/groups.h"
#include "combat/solids.h"
#include "combat/tower.h"
#include "combat/weapon_arrow.h"
#include "items/item_pickups.h"
#include "shared/register.h"
#include "ui/floating_texts.h"

namespace qv {

void register_combat(kind_registry& k) {
    // The groups come before the kinds that name them as parent.
    k.add_group<def_enemy, entity>("def_enemy");
    k.add_group<def_weapon_enemy, entity>("def_weapon_enemy");
    k.add_group<def_solid, entity>("def_solid");

    k.add<tower, entity>("tower");
    k.add<show_range, entity>("show_range");
    k.add<weapon_arrow, entity>("weapon_arrow");

    // Same order as enemy_slot, but each class takes its roster row from its own slot, so the
    // order here does not choose a kind's numbers.
    k.add<enemy_bonearcher, def_enemy>("enemy_bonearcher");
    k.add<enemy_boneguard, def_enemy>("enemy_boneguard");
    k.add<enemy_carbuncle, def_enemy>("enemy_carbuncle");
    k.add<enemy_elfarcher, def_enemy>("enemy_elfarcher");
    k.add<enemy_ghoul, def_enemy>("enemy_ghoul");
    k.add<enemy_goblin, def_enemy>("enemy_goblin");
    k.add<enemy_mushkin, def_enemy>("enemy_mushkin");
    k.add<enemy_oakder, def_enemy>("enemy_oakder");
    k.add<enemy_slime, def_enemy>("enemy_slime");
    k.add<enemy_slime_small, def_enemy>("enemy_slime_small");
    k.add<enemy_sludger, def_enemy>("enemy_sludger");
    k.add<enemy_boss_boneheads, def_enemy>("enemy_boss_boneheads");
    k.add<enemy_boss_darkapprentice, def_enemy>("enemy_boss_darkapprentice");
    k.add<enemy_boss_darkone, def_enemy>("enemy_boss_darkone");
    k.add<enemy_boss_dragoon, def_enemy>("enemy_boss_dragoon");
    k.add<enemy_boss_eyemon, def_enemy>("enemy_boss_eyemon");
    k.add<enemy_boss_golem, def_enemy>("enemy_boss_golem");
    k.add<enemy_boss_hamelot, def_enemy>("enemy_boss_hamelot");
    k.add<enemy_boss_skullbat, def_enemy>("enemy_boss_skullbat");
    k.add<enemy_boss_slimequeen, def_enemy>("enemy_boss_slimequeen");
    k.add<enemy_boss_spworm, def_enemy>("enemy_boss_spworm");

    // The tower casts what it meets in this group to def_weapon_enemy to read reflected and
    // attack_damage, so a kind added here must derive from that class.
    k.add<enemy_weapon_melee, def_weapon_enemy>("enemy_weapon_melee");
    k.add<enemy_weapon_ranged, def_weapon_enemy>("enemy_weapon_ranged");

    k.add<solid_rock, def_solid>("solid_rock");
    k.add<solid_stump, def_solid>("solid_stump");
    k.add<solid_bush, def_solid>("solid_bush");

    // Under plain entity, so a lingering effect does not count as an enemy when enemy projectiles
    // check whether their wave is gone.
    k.add<effect_trail_arrow, entity>("effect_trail_arrow");
    k.add<effect_trail_arrow_limitbreak, entity>("effect_trail_arrow_limitbreak");
    k.add<effect_smoke_small, entity>("effect_smoke_small");
    k.add<effect_reflect, entity>("effect_reflect");
    k.add<effect_criticalhit, entity>("effect_criticalhit");
    k.add<effect_blueburst, entity>("effect_blueburst");
    k.add<show_lifesteal, entity>("show_lifesteal");
    k.add<blood_splatter, entity>("blood_splatter");
    k.add<gore, entity>("gore");
    k.add<show_big_hit, entity>("show_big_hit");

    k.add<coin, entity>("coin");
    k.add<gem, entity>("gem");

    k.add<effect_show_damage, entity>("effect_show_damage");
    k.add<effect_show_damage_player, entity>("effect_show_damage_player");
    k.add<show_get_gold, entity>("show_get_gold");
    k.add<show_get_item, entity>("show_get_item");
    k.add<show_reward, entity>("show_reward");

    // The pick-ups a kill can leave behind.
    register_item_pickups(k);
}

}  // namespace qv

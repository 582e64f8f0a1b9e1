#pragma once
// The plan of the house, in world metres (left-handed, Y up, ground floor at y = 0). Every
// fixed pose of the game lies in it, so the rooms are drawn around those poses:
//
//   z ^        x: -6.3      -3.3          0.2          3.4
//  11 |                                   +-------------+
//     |                                   |  hall/dining|  front door at the north
//   8 |   +-----------+-----------+ .  .  |             |
//     |   | stairs |  | (landing  |   open|             |
//     |   | (west) |  |  above)   |  .  . +---door------+ 4.6
//   2 |   +---------- +  living   |       |   kitchen   |
//     |   | changing  door  room  |       | fridge  ... |
//     |   | room      |   (TV at  |       | table+chair |
// -1.75   +-----------+-----------+-------+-------------+
//
// Upstairs, over the west wing: the nursery (bedroom) at z < 2.5 and a landing beside the
// stairwell; the stairs climb south along the west wall to a strip in front of the nursery door.
namespace lh::house {

inline constexpr float kWestX = -6.3f;          // outer west wall
inline constexpr float kWingX = -3.3f;          // west wing | living room
inline constexpr float kMidX = 0.2f;            // living room | kitchen and hall
inline constexpr float kEastX = 3.4f;           // outer east wall
inline constexpr float kSouthZ = -1.75f;        // outer south wall
inline constexpr float kChangingNorthZ = 2.0f;  // changing room | stair hall (ground)
inline constexpr float kNurseryNorthZ = 2.5f;   // nursery | landing (upstairs)
inline constexpr float kKitchenNorthZ = 4.6f;   // kitchen | hall
inline constexpr float kWingNorthZ = 8.0f;      // north wall of the west wing and living room
inline constexpr float kHallNorthZ = 11.0f;     // north wall of the hall

inline constexpr float kGroundCeiling = 2.7f;  // kitchen, hall, living room
inline constexpr float kWingCeiling = 2.4f;    // under the upper floor
inline constexpr float kUpperFloor = 2.5f;     // top of the upper floor
inline constexpr float kUpperCeiling = 4.9f;
inline constexpr float kDoorHeight = 2.05f;
inline constexpr float kDoorWidth = 0.9f;

// Stairs: along the west wall, climbing toward -Z from the stair hall to the strip in front of
// the nursery door.
inline constexpr float kStairX0 = -6.24f, kStairX1 = -5.3f;
inline constexpr float kStairTopZ = 3.3f;  // where the upper floor starts
inline constexpr int kStairSteps = 12;     // treads; the 13th rise is the upper floor
inline constexpr float kStairRise = kUpperFloor / (kStairSteps + 1);  // metres
inline constexpr float kStairTread = 0.28f;                           // metres

// Door hinges (the door leaf turns about its vertical axis at the hinge).
// The changing-room door stands in the middle of the wing's wall, in sight from the sofa and the
// way in, not in the corner by the TV where a player slid along the wall past it.
inline constexpr float kChangingDoorZ0 = 0.15f;  // on x = kWingX, opening [z0, z0 + width]
inline constexpr float kNurseryDoorX0 = -5.2f;    // on z = kNurseryNorthZ, upstairs
inline constexpr float kKitchenDoorX0 = 1.4f;     // on z = kKitchenNorthZ
// The flight's foot: the front edge of its lowest tread.
inline constexpr float kStairFootZ = kStairTopZ + kStairSteps * kStairTread;
// The stair hall's opening from the living room is in front of the foot of the stairs, so the
// way up starts where the player comes in. The space under the landing is walled off; a low
// cabinet stands against that wall with its front on the foot's line, so a player walking at the
// flight from anywhere in the stair hall slides along it onto the lowest tread (the corner beside
// the flight's lower treads caught them) and still sees the flight over it.
inline constexpr float kStairHallOpeningZ0 = kStairFootZ + 0.1f, kStairHallOpeningZ1 = 7.8f;
inline constexpr float kUnderLandingNorthZ = 5.8f;
inline constexpr float kStairCabinetTop = 0.85f;
inline constexpr float kHallOpeningZ0 = 5.0f, kHallOpeningZ1 = 6.8f;

// Surfaces the baby rests on (tops, metres).
inline constexpr float kHighChairSeat = 0.44f;
inline constexpr float kChangingDeskTop = 0.90f;
inline constexpr float kDresserTop = 0.76f;
inline constexpr float kSofaSeat = 0.42f;
inline constexpr float kCotMattress = 2.867f;

// Behind the sofa, with room to walk between them and its back: the floor lamp and the side
// table (the wand lies on it in level three).
inline constexpr float kFloorLampZ = 4.3f;
inline constexpr float kSideTableZ = 4.35f;

// Where the player starts every evening: in the hall by the front door, facing the kitchen.
inline constexpr float kPlayerStartX = 2.0f, kPlayerStartZ = 9.6f, kPlayerStartYaw = 180.0f;

}  // namespace lh::house

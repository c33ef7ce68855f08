/*
 * Builds the visible parts of a city as meshes and JSON object trees: depot yard, workshop, fuel
 * station, delivery markings, blocks and plaza furniture. Functions answering a MeshBuilder give
 * bare geometry for the caller to place; those that build whole objects pass their meshes to
 * ShareMesh under a name and hang them on named children. CityBlocks only decides where buildings
 * stand and how large they are, while BlockLook makes the mesh for one floor count. Variation
 * between blocks comes from hashed, fed with the city's name and a running counter, so the order
 * of the draws matters.
 */
#include "apps/contentgen/city_look.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace contentgen {

namespace {

// A building: walls, rows of windows on all four sides, a roof slab and a parapet.
void building(MeshBuilder& m, V3 base, V3 size, const std::string& wall, const std::string& roof, double yaw) {
    // A storey is 3.2 m, and anything lower still counts as one floor. A height of 13.6 m gives
    // floor(4.25) = 4.
    const double floors = std::max(1.0, std::floor(size.y / 3.2));
    if (yaw == 0) {
        m.paint(wall).box({base.x, base.y + size.y / 2, base.z}, size);
        m.paint(roof).box({base.x, base.y + size.y + 0.2, base.z}, {size.x * 0.94, 0.4, size.z * 0.94});
        m.paint("World/Window");
        for (int f = 0; f < int(floors); ++f) {
            const double y = base.y + 1.6 + f * 3.2;
            // Leaves out a band whose upper edge would come closer than 0.3 m to the top of the
            // wall.
            if (y + 1.0 > base.y + size.y) break;
            // These are shares of the size, not metres, because BlockLook calls this with a 1 m
            // footprint that is stretched later. The glass stands 0.002 outside the unit wall,
            // which becomes 4 cm on a 20 m block and keeps the two surfaces from flickering.
            const double hx = size.x * 0.502, hz = size.z * 0.502, wx = size.x * 0.42, wz = size.z * 0.42;
            // A band of glass per floor on each face: cheap, and reads as windows from the road.
            m.quad({base.x - wx, y - 0.7, base.z + hz}, {base.x + wx, y - 0.7, base.z + hz}, {base.x + wx, y + 0.7, base.z + hz},
                   {base.x - wx, y + 0.7, base.z + hz}, {0, 0, 1});
            m.quad({base.x - wx, y - 0.7, base.z - hz}, {base.x + wx, y - 0.7, base.z - hz}, {base.x + wx, y + 0.7, base.z - hz},
                   {base.x - wx, y + 0.7, base.z - hz}, {0, 0, -1});
            m.quad({base.x + hx, y - 0.7, base.z - wz}, {base.x + hx, y - 0.7, base.z + wz}, {base.x + hx, y + 0.7, base.z + wz},
                   {base.x + hx, y + 0.7, base.z - wz}, {1, 0, 0});
            m.quad({base.x - hx, y - 0.7, base.z - wz}, {base.x - hx, y - 0.7, base.z + wz}, {base.x - hx, y + 0.7, base.z + wz},
                   {base.x - hx, y + 0.7, base.z - wz}, {-1, 0, 0});
        }
    } else {
        m.paint(wall).turnedBox({base.x, base.y + size.y / 2, base.z}, size, yaw);
        m.paint(roof).turnedBox({base.x, base.y + size.y + 0.2, base.z}, {size.x - 0.8, 0.4, size.z - 0.8}, yaw);
    }
}

// A post of yellow and black bands, tall enough to read the yard from afar.
void bollard(MeshBuilder& m, V3 at, double height) {
    // An odd count makes the lowest and the highest band both yellow. On a 3.5 m post each band is
    // 0.7 m high, the first centred at 0.35 m.
    const int bands = 5;
    for (int i = 0; i < bands; ++i)
        m.paint(i % 2 ? "World/Black" : "World/Yellow")
            .cylinder({at.x, at.y + height * (i + 0.5) / bands, at.z}, Axis::Y, 0.18, height / bands, 10);
    m.paint("World/LampGlow").lathe({at.x, at.y + height, at.z}, Axis::Y, {{0, 0.22}, {0.35, 0.22}, {0.35, 0}}, 10);
}

}  // namespace

// The sign's origin is the middle of the board. The front of the back panel is at z = 0.02, so the
// canvas at z = 0 lies just before it for a reader on the -z side. The legs take their length from
// position.y, so the parent's y = 0 has to be the ground.
Json SignBoard(const std::string& name, const std::string& text, double width, double height,
               const std::string& background, V3 position, double yaw, double fontSize) {
    Json sign = object(name, position, {0, yaw, 0});
    MeshBuilder frame;
    // A leg reaches from the board's middle down to the ground: at position.y = 12 it is 12 m tall
    // and centred at -6. At zero or below a 0.2 m stub remains, so the box keeps a positive
    // height.
    frame.paint("World/Pole").box({-width / 2 + 0.15, (position.y > 0 ? -position.y : 0) / 2, 0.12},
                                   {0.2, std::max(0.2, position.y), 0.2});
    frame.paint("World/Pole").box({width / 2 - 0.15, (position.y > 0 ? -position.y : 0) / 2, 0.12},
                                   {0.2, std::max(0.2, position.y), 0.2});
    frame.paint("World/SignBack").box({0, 0, 0.08}, {width + 0.2, height + 0.2, 0.12}, 0.03);
    Json board = object("Board");
    // The name carries the values the frame's shape depends on, in tenths of a metre: a 10 x 4
    // board at height 12 is Sign100x40x120. A new parameter that changes the frame must go into
    // the name too, or different frames would claim one mesh.
    ShareMesh(board, "World/Meshes/Sign" + std::to_string(int(width * 10)) + "x" + std::to_string(int(height * 10)) + "x" +
                         std::to_string(int(position.y * 10)),
              frame);
    addChild(sign, std::move(board));
    Json face = object("Face");
    face["rect"] = {{"sizeDelta", Json::array({int(width * 100), int(height * 100)})}};
    // One canvas unit is a centimetre: a 10 m board is 1000 units wide, scaled by 0.01. The font
    // size is in the same units, so 190 stands for about 1.9 m.
    face["transform"] = {{"position", vec({0, 0, 0})}, {"scale", vec({0.01, 0.01, 0.01})}};
    addComponent(face, "Canvas", {{"renderMode", 1}});
    addComponent(face, "Image", {{"color", background}, {"raycastTarget", false}});
    Json label = object("Text");
    // Stretched over the face less 20 units across and 10 down, which leaves 10 cm at each side
    // and 5 cm above and below.
    label["rect"] = {{"anchorMin", Json::array({0, 0})}, {"anchorMax", Json::array({1, 1})}, {"sizeDelta", Json::array({-20, -10})}};
    addComponent(label, "Text", {{"text", text}, {"fontSize", fontSize}, {"color", Json::array({1, 1, 1, 1})}, {"alignment", 4}});
    addChild(face, std::move(label));
    addChild(sign, std::move(face));
    return sign;
}

MeshBuilder WorkshopLook(V3 s) {
    MeshBuilder m;
    m.paint("World/Workshop").box({0, 0, 0}, s, 0.1);
    // A pitched roof over the hall, two big doors towards the plaza and a blue band.
    m.paint("World/RoofRed").extrudeX({0, s.y / 2, 0}, {{-s.z / 2 - 0.4, 0}, {s.z / 2 + 0.4, 0}, {0, 2.2}}, s.x + 0.6);
    // Each door is 8 m wide around a quarter point of the wall. From s.z = 16 upwards the two
    // neither overlap nor run past the ends. They stand 3 cm off the wall so the surfaces do not
    // flicker.
    m.paint("World/DockDoor");
    for (double z : {-s.z / 4, s.z / 4})
        m.quad({s.x / 2 + 0.03, -s.y / 2, z - 4}, {s.x / 2 + 0.03, -s.y / 2, z + 4}, {s.x / 2 + 0.03, 1.8, z + 4},
               {s.x / 2 + 0.03, 1.8, z - 4}, {1, 0, 0});
    // The band lies 0.4 to 1.6 m below the eaves, so it clears the door tops at 1.8 when the hall
    // is at least 6.8 m high.
    m.paint("World/SignBlue").box({s.x / 2 + 0.05, s.y / 2 - 1.0, 0}, {0.1, 1.2, s.z * 0.9});
    return m;
}

MeshBuilder DepotMarkerLook(double size) {
    MeshBuilder m;
    const double h = size / 2, line = 0.5;
    m.paint("World/DepotMarker");
    for (double s : {-1.0, 1.0}) {
        m.box({0, 0.01, s * (h - line / 2)}, {size, 0.02, line});
        // Shorter by one line width at each end, so these bars meet the other pair without
        // overlapping it in the corners.
        m.box({s * (h - line / 2), 0.01, 0}, {line, 0.02, size - 2 * line});
    }
    // Diagonal hatching across the loading place.
    for (int i = -3; i <= 3; ++i) m.turnedBox({i * size / 8.0, 0.012, 0}, {0.35, 0.02, size * 0.9}, 45);
    for (double sx : {-1.0, 1.0})
        for (double sz : {-1.0, 1.0}) bollard(m, {sx * (h + 0.6), 0, sz * (h + 0.6)}, 3.5);
    return m;
}

Json DepotYard(const std::string& city) {
    Json yard = object("Yard");
    MeshBuilder m;
    // The warehouse behind the loading place: clad walls, a shallow roof, four dock doors
    // with bumpers and a canopy over them, facing the marker.
    const V3 at{10, 0, 30};
    const V3 size{40, 10, 18};
    m.paint("World/Warehouse").box({at.x, size.y / 2, at.z}, size, 0.1);
    m.paint("World/WarehouseRoof").box({at.x, size.y + 0.25, at.z}, {size.x + 0.6, 0.5, size.z + 0.6}, 0.1);
    m.paint("World/SignBlue").box({at.x, size.y - 1.2, at.z - size.z / 2 - 0.05}, {size.x, 1.4, 0.1});
    // The hall is centred at z = 30 and 18 m deep, so its front is at z = 21. Docks, doors and
    // canopy are placed from here towards -z.
    const double front = at.z - size.z / 2;
    // The platform's top at 1.2 is where the doors begin. It reaches 3 m out, and the bumpers
    // below are set across its edge so that they stick out past the concrete.
    m.paint("World/Concrete").box({at.x, 0.6, front - 1.5}, {size.x - 4, 1.2, 3});
    for (int i = 0; i < 4; ++i) {
        // Doors stand at x = -5, 5, 15 and 25, which leaves 5 m at both ends of the 40 m wall.
        // Another wall width needs another count or spacing.
        const double x = at.x - size.x / 2 + 5 + i * 10;
        m.paint("World/DockDoor").quad({x - 1.7, 1.2, front - 0.03}, {x + 1.7, 1.2, front - 0.03},
                                       {x + 1.7, 4.6, front - 0.03}, {x - 1.7, 4.6, front - 0.03}, {0, 0, -1});
        m.paint("World/Yellow").box({x - 1.85, 2.9, front - 0.05}, {0.15, 3.5, 0.08});
        m.paint("World/Yellow").box({x + 1.85, 2.9, front - 0.05}, {0.15, 3.5, 0.08});
        m.paint("World/Black").box({x - 1.4, 1.0, front - 3.1}, {0.4, 0.5, 0.25});
        m.paint("World/Black").box({x + 1.4, 1.0, front - 3.1}, {0.4, 0.5, 0.25});
    }
    m.paint("World/WarehouseRoof").box({at.x, 5.6, front - 2.5}, {size.x - 2, 0.25, 5});
    // A low fence along the yard's far sides.
    for (int i = 0; i <= 10; ++i) m.paint("World/Pole").box({-12 + i * 4.4, 1.0, 44}, {0.12, 2.0, 0.12});
    // Spans x = -12 to 32, exactly from the first to the last of the eleven posts.
    m.paint("World/Fence").box({10, 1.0, 44}, {44, 1.6, 0.05});
    Json look = object("Buildings");
    // One mesh name serves every yard, so the geometry above must not vary with the city.
    ShareMesh(look, "World/Meshes/DepotYard", m);
    // The warehouse stops a truck as the workshop does; its docks are to back up to.
    boxCollider(look, size, false, {at.x, size.y / 2, at.z});
    addChild(yard, std::move(look));
    addChild(yard, SignBoard("Sign", "货运站", 10, 4, "#1F4E9AFF", {-8, 12, -16}, 0, 190));
    (void)city;
    return yard;
}

Json FuelStation(V3 position) {
    Json station = object("FuelStation", position);
    MeshBuilder m;
    for (double x : {-6.0, 6.0})
        for (double z : {-4.0, 4.0}) m.paint("World/Pole").box({x, 2.9, z}, {0.5, 5.8, 0.5});
    // The underside is at 5.75, so the 5.8 m posts end 5 cm inside. The red band is 5 cm larger on
    // each side, or it would be hidden in the canopy.
    m.paint("World/Canopy").box({0, 6.1, 0}, {16, 0.7, 12}, 0.1);
    m.paint("World/Red").box({0, 6.1, 0}, {16.1, 0.35, 12.1});
    m.paint("World/LampGlow").box({0, 5.72, 0}, {12, 0.05, 1.0});
    for (double x : {-3.0, 3.0}) {
        m.paint("World/Concrete").box({x, 0.12, 0}, {1.6, 0.25, 7});
        for (double z : {-2.0, 2.0}) {
            m.paint("World/Canopy").box({x, 1.1, z}, {0.9, 1.8, 0.6}, 0.05);
            m.paint("World/Red").box({x, 1.6, z}, {0.95, 0.4, 0.65});
        }
    }
    Json look = object("Canopy");
    ShareMesh(look, "World/Meshes/FuelStation", m);
    addChild(station, std::move(look));
    addChild(station, SignBoard("Sign", "加油站", 4, 2, "#C8281EFF", {10, 6, -6}, 0, 110));
    return station;
}

MeshBuilder DeliveryMarkingsLook(double width, double length) {
    MeshBuilder m;
    // Heights differ by millimetres to keep the layers from flickering: the fill ends at 0.01, the
    // frame at 0.025, the middle line and stop bar at 0.026.
    m.paint("World/DeliveryMarker").box({0, 0.005, 0}, {width - 1, 0.01, length - 1});
    m.paint("World/LineWhite");
    const double hw = width / 2, hl = length / 2;
    for (double s : {-1.0, 1.0}) {
        m.box({0, 0.015, s * (hl - 0.2)}, {width, 0.02, 0.4});
        m.box({s * (hw - 0.2), 0.015, 0}, {0.4, 0.02, length});
    }
    // Two lanes for a rig, split down the middle; a stop bar at the back.
    m.box({0, 0.016, 0}, {0.25, 0.02, length - 4});
    m.box({0, 0.016, -hl + 2.5}, {width - 2, 0.02, 0.8});
    m.paint("World/Yellow");
    // One wheel stop behind each lane, just outside the frame. At width 10 they are 4 m wide,
    // centred at x = -2.5 and 2.5.
    for (double x : {-hw / 2, hw / 2}) m.box({x, 0.35, -hl - 0.5}, {hw * 0.8, 0.7, 0.4}, 0.05);
    return m;
}

std::vector<Block> CityBlocks(const std::string& city, double plaza, const std::vector<double>& roadHeadings) {
    // The street test further down adds half a block's width to 18 m: north of the plaza, a block
    // 20 m wide is dropped when its centre lies between x = -68 and -12.
    constexpr double StreetX = -40;  // the truck's spawn point, from the city's centre
    static const char* walls[] = {"World/Wall1", "World/Wall2", "World/Wall3", "World/Wall4", "World/Wall5", "World/Wall6"};
    std::vector<Block> blocks;
    const double inner = plaza / 2 + 20;
    // Splits a place into its distance along the road and across it. Heading 90 points to +x, so
    // (100, 5) is 100 along and 5 across. A place behind the centre, such as (-100, 5), is not
    // near that road, since the road leaves on one side only.
    auto nearRoad = [&](double x, double z, double clearance) {
        for (double heading : roadHeadings) {
            const double r = heading * std::numbers::pi / 180;
            const double dx = std::sin(r), dz = std::cos(r);
            const double along = x * dx + z * dz;
            const double across = std::abs(-x * dz + z * dx);
            if (along > 0 && across < clearance) return true;
        }
        return false;
    };
    int n = 0;
    // Three rings of blocks round the plaza: tall in the first, lower further out.
    for (int ring = 0; ring < 3; ++ring) {
        const double edge = inner + ring * 42;
        const int perSide = 6 + ring * 2;
        for (int side = 0; side < 4; ++side)
            for (int i = 0; i < perSide; ++i) {
                // Takes the middles of equal cells, so no place falls on a corner shared by two
                // sides. With edge 80 and six places, t runs from -66.7 to 66.7 in steps of 26.7.
                const double t = -edge + (i + 0.5) * (2 * edge / perSide);
                double x = side == 0 ? t : side == 1 ? edge : side == 2 ? -t : -edge;
                double z = side == 0 ? edge : side == 1 ? t : side == 2 ? -edge : -t;
                // The counter advances for skipped places too. Each place so keeps its own draws,
                // and a new road removes blocks without reshuffling the rest.
                const double k = hashed(city, n++);
                if (k < 0.12) continue;  // a gap: a yard or a park
                const double w = 14 + 12 * hashed(city, n * 3), d = 14 + 10 * hashed(city, n * 5);
                // The distance is measured to the block's centre, hence half its longer side on
                // top of the 20 m.
                if (nearRoad(x, z, 20 + std::max(w, d) / 2)) continue;
                // A street north out of the plaza, in line with the truck's spawn point: a
                // truck pulled straight away from it drives out of town, not into a wall.
                if (z > 0 && std::abs(x - StreetX) < 18 + w / 2) continue;
                // Squaring k in the first ring makes towers rare. For k = 0.5 the heights are
                // 22.5, 17 and 10 m by ring, which become 7, 5 and 3 floors.
                const double tall = ring == 0 ? 14 + 34 * k * k : ring == 1 ? 9 + 16 * k : 6 + 8 * k;
                Block b;
                b.at = {x, 0, z};
                b.width = w;
                b.depth = d;
                // The clamp also bounds the number of different shared blocks a city can ask for.
                b.floors = std::clamp(int(tall / 3.2), 2, BlockMaxFloors);
                b.wall = walls[int(hashed(city, n * 7) * 6) % 6];
                b.roof = hashed(city, n * 11) < 0.3 ? "World/RoofRed" : "World/Roof";
                blocks.push_back(b);
            }
    }
    return blocks;
}

// The extra 0.8 m keeps the division in building() away from a rounding edge: four floors give
// 13.6 m, or 4.25 storeys, and so four bands of glass.
MeshBuilder BlockLook(int floors) {
    MeshBuilder m;
    building(m, {0, 0, 0}, {1, floors * 3.2 + 0.8, 1}, "World/Wall1", "World/Roof", 0);
    return m;
}

Json PlazaFurniture(double plaza, const std::vector<double>& roadHeadings) {
    const double h = plaza / 2;
    auto inRoad = [&](double x, double z) {
        for (double heading : roadHeadings) {
            const double r = heading * std::numbers::pi / 180;
            if (x * std::sin(r) + z * std::cos(r) > 0 && std::abs(-x * std::cos(r) + z * std::sin(r)) < 16) return true;
        }
        return false;
    };
    // One lamp and one planter shared by every plaza, so each city's are drawn instanced.
    MeshBuilder lamp, planter;
    lamp.paint("World/Pole").cylinder({0, 4, 0}, Axis::Y, 0.12, 8, 6);
    lamp.paint("World/Pole").box({0, 8.05, 0}, {0.9, 0.15, 0.3});
    lamp.paint("World/LampGlow").box({0, 7.95, 0}, {0.7, 0.06, 0.22});
    planter.paint("World/Concrete").box({0, 0.3, 0}, {3, 0.6, 3});
    planter.paint("World/Trunk").cylinder({0, 1.6, 0}, Axis::Y, 0.2, 2.2, 6);
    planter.paint("World/Tree").lathe({0, 2.2, 0}, Axis::Y, {{0, 0}, {0, 1.5}, {1.5, 2.4}, {3.6, 1.6}, {5, 0}}, 8);
    Json furniture = object("Furniture");
    // Lamp posts round the plaza's edge and kerbed planters with trees along it.
    int n = 0;
    for (int side = 0; side < 4; ++side)
        for (int i = 0; i < 8; ++i) {
            // Eight places from 20 m after one corner to 20 m before the next, so the plaza must
            // be wider than 40. At 120 m, t runs from -40 to 40 in steps of 11.4.
            const double t = -h + 20 + i * (plaza - 40) / 7;
            const double x = side == 0 ? t : side == 1 ? h - 6 : side == 2 ? -t : -h + 6;
            const double z = side == 0 ? h - 6 : side == 1 ? -t : side == 2 ? -h + 6 : t;
            if (inRoad(x, z)) continue;
            // The number rises only for lamps that are placed, so lamp names have no gaps. A
            // planter takes the number of its lamp.
            Json l = object("Lamp" + std::to_string(++n), {x, 0, z});
            ShareMesh(l, "World/Meshes/PlazaLamp", lamp);
            addChild(furniture, std::move(l));
            if (i % 2 == 0) continue;
            // Pulled towards the centre by 3 percent, so the planter stands inside the row of
            // lamps: 54 becomes about 52.4.
            Json p = object("Planter" + std::to_string(n), {x * 0.97, 0, z * 0.97});
            ShareMesh(p, "World/Meshes/PlazaPlanter", planter);
            addChild(furniture, std::move(p));
        }
    return furniture;
}

}  // namespace contentgen

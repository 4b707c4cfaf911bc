"""Shared helpers for the model scripts: palette, mesh building, rigs, export and preview renders.

Every script works in the game's frame (x right, y up, z towards the viewer) and converts to Blender's
z-up frame only here, so the numbers in the scripts read like the game's. The glTF exporter turns
Blender's frame back into y-up on the way out.
"""
import math
import os
import sys

import bmesh
import bpy
from mathutils import Euler, Matrix, Quaternion, Vector
from mathutils.bvhtree import BVHTree

# --- palette (sRGB hex, from the art direction) -------------------------------------------------------------
PAL = {
    "sky_top": "5BB8F0", "sky": "DDF2FF",
    "grass": "7CC36A", "grass2": "5DA850", "grass3": "3F8F3F",
    "road": "8E949C", "road2": "B9BEC4", "kerb": "E6E6E6",
    "wall_sand": "F6D6A8", "wall_peach": "F2B5A0", "wall_blue": "BFD9F2", "wall_lilac": "D8C8F0", "wall_cream": "F7F0C6",
    "roof_red": "D9534F", "roof_blue": "3E7CB1", "roof_green": "4E9F6E",
    "glass": "9FD3F5", "white": "FFFFFF", "offwhite": "F4F4F0",
    "rock": "7D7468", "rock2": "A89C8D", "snow": "F4F7FB",
    "skin": "F1C9A5", "skin2": "D9A27A", "skin3": "A8704B", "skin4": "6B4530",
    "hair": "3B2A1E", "hair2": "C98F4A", "hair3": "222222",
    "ink": "2A2A2E", "blush": "F29A8E",
    "wood": "B07A45", "wood2": "8A5A32", "wood_light": "D9B27C",
    "metal": "6E7681", "metal2": "4A5059", "dark": "3A3F47",
    "gold": "F5C242", "gold2": "D99A1E", "orange": "F08A24", "yellow": "FFD23F",
    "red": "D9534F", "green": "4CAF50", "blue": "3E7CB1", "cyan": "3FD0E0", "pink": "F28DB2",
    "cash": "6CC070", "cash2": "3E8E4A",
}


def srgb_to_linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def rgba(col, alpha=1.0):
    """Linear RGBA from a palette name, a hex string or an (r, g, b) tuple of sRGB floats."""
    if isinstance(col, str):
        h = PAL.get(col, col)
        col = tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))
    return tuple(srgb_to_linear(c) for c in col[:3]) + (alpha,)


def shade(col, k):
    """The palette colour scaled by k (k < 1 darker), as sRGB floats."""
    h = PAL.get(col, col) if isinstance(col, str) else None
    base = tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4)) if h else col
    return tuple(min(1.0, c * k) for c in base)


def G(x, y, z):
    """A point in the game's frame as a Blender vector."""
    return Vector((x, -z, y))


# --- command line -------------------------------------------------------------------------------------------
def args():
    """Options after '--': --out DIR (default assets/models), --preview DIR (renders PNGs when given)."""
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    opts = {"out": os.path.join(repo_root(), "assets", "models"), "preview": None, "only": None}
    i = 0
    while i < len(argv):
        key = argv[i].lstrip("-")
        if key in opts and i + 1 < len(argv):
            opts[key] = argv[i + 1]
            i += 2
        else:
            i += 1
    return opts


def repo_root():
    return os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))


_materials = {}


# --- scene --------------------------------------------------------------------------------------------------
def reset():
    _materials.clear()
    bpy.ops.wm.read_factory_settings(use_empty=True)
    for coll in (bpy.data.meshes, bpy.data.materials, bpy.data.actions, bpy.data.armatures, bpy.data.curves):
        for block in list(coll):
            coll.remove(block)
    scene = bpy.context.scene
    scene.render.fps = 20  # the clips' key times are multiples of 0.05 s
    scene.frame_start = 0


def material(name, col="white", emission=None, alpha=1.0):
    """A named material with a plain base colour; vertex colours multiply it in the game."""
    key = name
    if key in _materials:
        return _materials[key]
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    bsdf = m.node_tree.nodes["Principled BSDF"]
    bsdf.inputs["Base Color"].default_value = rgba(col)
    bsdf.inputs["Roughness"].default_value = 0.85
    bsdf.inputs["Specular"].default_value = 0.2
    if emission:
        bsdf.inputs["Emission"].default_value = rgba(emission)
        bsdf.inputs["Emission Strength"].default_value = 1.0
    if alpha < 1.0:
        bsdf.inputs["Alpha"].default_value = alpha
        m.blend_method = "BLEND"
    _materials[key] = m
    return m


def _new_object(name, mesh):
    obj = bpy.data.objects.new(name, mesh)
    bpy.context.scene.collection.objects.link(obj)
    return obj


def _activate(obj):
    for o in bpy.context.view_layer.objects:
        o.select_set(False)
    bpy.context.view_layer.objects.active = obj
    obj.select_set(True)


def from_bmesh(bm, name="part"):
    mesh = bpy.data.meshes.new(name)
    bm.to_mesh(mesh)
    bm.free()
    return _new_object(name, mesh)


def apply_modifiers(obj):
    _activate(obj)
    for m in list(obj.modifiers):
        bpy.ops.object.modifier_apply(modifier=m.name)


def bake_transform(obj):
    _activate(obj)
    bpy.ops.object.transform_apply(location=True, rotation=True, scale=True)


def finish(obj, col="white", mat=None, smooth=False):
    """Applies modifiers and transform, colours every corner and gives the part its material."""
    apply_modifiers(obj)
    bake_transform(obj)
    me = obj.data
    paint(obj, lambda p: col)
    for p in me.polygons:
        p.use_smooth = smooth
    me.materials.clear()
    me.materials.append(mat or material("Main"))
    return obj


def paint(obj, colour_of_face):
    """Colours each face by a function of the face (its centre in the game's frame is p.center_game).

    Colours live on the vertices (Blender 3.4's exporter reads per-corner colours by vertex index, which
    scrambles them), so faces that differ in colour must not share vertices: edges are split first when
    the colour varies across the part.
    """
    me = obj.data
    faces = [(p.index, colour_of_face(_Face(p, Vector((p.center.x, p.center.z, -p.center.y))))) for p in me.polygons]
    if len({str(c) for _, c in faces}) > 1:
        bm = bmesh.new()
        bm.from_mesh(me)
        bmesh.ops.split_edges(bm, edges=bm.edges)
        bm.to_mesh(me)
        bm.free()
    old = me.color_attributes.get("Col")
    if old is not None and old.domain != "POINT":
        me.color_attributes.remove(old)
    attr = me.color_attributes.get("Col") or me.color_attributes.new("Col", "FLOAT_COLOR", "POINT")
    me.color_attributes.active_color = attr
    me.color_attributes.render_color_index = me.color_attributes.find("Col")
    for index, col in faces:
        lin = rgba(col) if not (isinstance(col, tuple) and len(col) == 4) else col
        for vi in me.polygons[index].vertices:
            attr.data[vi].color = lin


class _Face:
    def __init__(self, poly, center_game):
        self.poly = poly
        self.center_game = center_game
        n = poly.normal
        self.normal_game = Vector((n.x, n.z, -n.y))


def join(objs, name):
    objs = [o for o in objs if o is not None]
    _activate(objs[0])
    for o in objs[1:]:
        o.select_set(True)
    bpy.ops.object.join()
    obj = bpy.context.view_layer.objects.active
    obj.name = name
    obj.data.name = name
    return obj


def bevel(obj, width, segments=2, angle=40):
    m = obj.modifiers.new("bevel", "BEVEL")
    m.width = width
    m.segments = segments
    m.limit_method = "ANGLE"
    m.angle_limit = math.radians(angle)
    m.harden_normals = False
    return obj


def mirror_x(obj):
    m = obj.modifiers.new("mirror", "MIRROR")
    m.use_axis[0] = True
    m.use_clip = True
    return obj


def subdivide(obj, levels=1):
    m = obj.modifiers.new("subsurf", "SUBSURF")
    m.levels = levels
    m.render_levels = levels
    return obj


# --- primitives (sizes and positions in the game's frame) ---------------------------------------------------
def box(size, at=(0, 0, 0), col="white", mat=None, round_=0.0, segments=2, rot=(0, 0, 0)):
    bm = bmesh.new()
    bmesh.ops.create_cube(bm, size=1.0)
    obj = from_bmesh(bm, "box")
    obj.scale = (size[0], size[2], size[1])
    place(obj, at, rot)
    if round_ > 0:
        bake_transform(obj)
        bevel(obj, round_, segments)
    return finish(obj, col, mat)


def place(obj, at, rot=(0, 0, 0)):
    """Puts a part at a game-frame point, turned by game-frame Euler degrees (applied z, x, then y)."""
    obj.location = G(*at)
    q = game_quat(rot)
    obj.rotation_mode = "QUATERNION"
    obj.rotation_quaternion = to_blender_quat(q)


def game_quat(deg):
    """The engine's Euler convention: q = Ry * Rx * Rz, angles in degrees, in the game's frame."""
    rx, ry, rz = (math.radians(a) for a in deg)
    return Quaternion((0, 1, 0), ry) @ Quaternion((1, 0, 0), rx) @ Quaternion((0, 0, 1), rz)


def to_blender_quat(q):
    """A game-frame rotation expressed in Blender's frame (axes x, -z, y)."""
    return Quaternion((q.w, q.x, -q.z, q.y))


def lathe(profile, sides=8, at=(0, 0, 0), scale=(1, 1, 1), col="white", mat=None, rot=(0, 0, 0), phase=0.5,
          smooth=False):
    """A solid of revolution about the game's y axis: profile is [(y, radius), ...] from bottom to top.

    Radius 0 at an end closes it in a point; otherwise the end is capped flat. phase 0.5 puts a face, not an
    edge, at the front (-z) and the back.
    """
    bm = bmesh.new()
    rings = []
    for y, r in profile:
        if r <= 1e-6:
            rings.append([bm.verts.new(G(0, y, 0))])
            continue
        ring = []
        for i in range(sides):
            a = 2 * math.pi * (i + phase) / sides
            ring.append(bm.verts.new(G(r * math.sin(a), y, -r * math.cos(a))))
        rings.append(ring)
    for lo, hi in zip(rings, rings[1:]):
        if len(lo) == 1 and len(hi) == 1:
            continue
        for i in range(sides):
            j = (i + 1) % sides
            if len(lo) == 1:
                bm.faces.new((lo[0], hi[j], hi[i]))
            elif len(hi) == 1:
                bm.faces.new((lo[i], lo[j], hi[0]))
            else:
                bm.faces.new((lo[i], lo[j], hi[j], hi[i]))
    if len(rings[0]) > 1:
        bm.faces.new(list(reversed(rings[0])))
    if len(rings[-1]) > 1:
        bm.faces.new(rings[-1])
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    obj = from_bmesh(bm, "lathe")
    obj.scale = (scale[0], scale[2], scale[1])
    place(obj, at, rot)
    return finish(obj, col, mat, smooth)


def ellipsoid(radii, at=(0, 0, 0), col="white", mat=None, sides=10, rings=6, rot=(0, 0, 0), cut=None):
    """An ellipsoid made by lathe; cut=(lo, hi) keeps only that span of heights (as fractions -1..1)."""
    lo, hi = cut or (-1.0, 1.0)
    prof = []
    a0, a1 = math.asin(max(-1, min(1, lo))), math.asin(max(-1, min(1, hi)))
    for i in range(rings + 1):
        a = a0 + (a1 - a0) * i / rings
        y, r = math.sin(a), math.cos(a)
        prof.append((y, 0.0 if r < 1e-4 else r))
    return lathe(prof, sides, at, radii, col, mat, rot)


def cylinder(radius, height, at=(0, 0, 0), col="white", mat=None, sides=8, rot=(0, 0, 0), top=None, rings=1):
    """Stands on `at`; `top` tapers the top radius; `rings` splits the side for blood and bending."""
    top = radius if top is None else top
    prof = [(height * i / rings, radius + (top - radius) * i / rings) for i in range(rings + 1)]
    return lathe(prof, sides, at, (1, 1, 1), col, mat, rot)


def torus(major, minor, at=(0, 0, 0), col="white", mat=None, sides=16, minor_sides=6, rot=(0, 0, 0), arc=360.0,
          start=0.0):
    """A ring about the game's y axis (or an arc of one: arc degrees from start, measured from +x)."""
    bm = bmesh.new()
    full = arc >= 360.0
    n = sides if full else sides + 1
    rings = []
    for i in range(n):
        a = math.radians(start + arc * i / sides)
        ring = []
        for k in range(minor_sides):
            b = 2 * math.pi * k / minor_sides
            r = major + minor * math.cos(b)
            ring.append(bm.verts.new(G(r * math.cos(a), minor * math.sin(b), -r * math.sin(a))))
        rings.append(ring)
    pairs = list(zip(rings, rings[1:])) + ([(rings[-1], rings[0])] if full else [])
    for a, b in pairs:
        for k in range(minor_sides):
            l = (k + 1) % minor_sides
            bm.faces.new((a[k], b[k], b[l], a[l]))
    if not full:
        bm.faces.new(list(reversed(rings[0])))
        bm.faces.new(rings[-1])
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    obj = from_bmesh(bm, "torus")
    place(obj, at, rot)
    return finish(obj, col, mat)


def prism(points, height, at=(0, 0, 0), col="white", mat=None, rot=(0, 0, 0), round_=0.0):
    """Extrudes a polygon given in the game's x-z plane (counter-clockwise seen from above) up by height."""
    bm = bmesh.new()
    lo = [bm.verts.new(G(x, 0, z)) for x, z in points]
    hi = [bm.verts.new(G(x, height, z)) for x, z in points]
    n = len(points)
    bm.faces.new(lo)
    bm.faces.new(list(reversed(hi)))
    for i in range(n):
        j = (i + 1) % n
        bm.faces.new((lo[i], lo[j], hi[j], hi[i]))
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    obj = from_bmesh(bm, "prism")
    place(obj, at, rot)
    if round_ > 0:
        bake_transform(obj)
        bevel(obj, round_, 1)
    return finish(obj, col, mat)


def slab_x(points_zy, x0, x1, col="white", mat=None):
    """A flat shape drawn in the game's z-y plane (as (z, y) pairs) and thickened along x from x0 to x1."""
    bm = bmesh.new()
    a = [bm.verts.new(G(x0, y, z)) for z, y in points_zy]
    b = [bm.verts.new(G(x1, y, z)) for z, y in points_zy]
    bm.faces.new(a)
    bm.faces.new(list(reversed(b)))
    n = len(points_zy)
    for i in range(n):
        j = (i + 1) % n
        bm.faces.new((a[i], a[j], b[j], b[i]))
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    return finish(from_bmesh(bm, "slab"), col, mat)


def text(body, height, at=(0, 0, 0), col="white", mat=None, depth=0.04, rot=(0, 0, 0), align="CENTER"):
    """Block letters facing +z in the game's frame, `height` tall (cap height), centred on `at`: they read
    left to right in the game for a viewer on their +z side (Blender's own view of them is mirrored)."""
    curve = bpy.data.curves.new("text", "FONT")
    curve.body = body
    curve.align_x = align
    curve.align_y = "CENTER"
    curve.size = height / 0.72
    curve.extrude = depth / 2
    curve.resolution_u = 2
    curve.fill_mode = "BOTH"
    font_path = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
    if os.path.exists(font_path):
        curve.font = bpy.data.fonts.load(font_path, check_existing=True)
    obj = bpy.data.objects.new("text", curve)
    bpy.context.scene.collection.objects.link(obj)
    _activate(obj)
    bpy.ops.object.convert(target="MESH")
    obj = bpy.context.view_layer.objects.active
    # Blender lays text in its x-y plane: stand it up so it reads from +z in the game's frame.
    obj.rotation_mode = "XYZ"
    obj.rotation_euler = (math.radians(90), 0, 0)
    bake_transform(obj)
    # The game's frame is left-handed (its loader mirrors z, see mirror_z): letters laid out as Blender reads
    # them would show mirrored there, so they are mirrored across their own x here, once, for every sign.
    obj.data.transform(Matrix.Scale(-1, 4, (1, 0, 0)))
    bm = bmesh.new()
    bm.from_mesh(obj.data)
    bmesh.ops.reverse_faces(bm, faces=bm.faces)
    bmesh.ops.remove_doubles(bm, verts=bm.verts, dist=1e-5)
    bmesh.ops.dissolve_limit(bm, angle_limit=math.radians(1), verts=bm.verts, edges=bm.edges)
    bmesh.ops.triangulate(bm, faces=bm.faces)
    bm.to_mesh(obj.data)
    bm.free()
    place(obj, at, rot)
    return finish(obj, col, mat)


def solid(name, size, at):
    """Marks a box the game makes solid (walked round, not through): an empty node named "Solid.<name>" at
    the box's centre (a game-frame point) whose scale is the box's half size. Axis-aligned; draws nothing."""
    obj = bpy.data.objects.new("Solid." + name, None)
    obj.empty_display_type = "CUBE"
    obj.location = G(*at)
    obj.scale = (size[0] / 2, size[2] / 2, size[1] / 2)
    bpy.context.scene.collection.objects.link(obj)
    return obj


def surface_point(obj, x, y, toward=-1):
    """Where a ray along the game's z axis from outside meets obj's surface (front: toward=-1 means -z side)."""
    bvh = BVHTree.FromObject(obj, bpy.context.evaluated_depsgraph_get())
    origin = G(x, y, 10.0 * toward)
    hit = bvh.ray_cast(origin, G(0, 0, -toward) - G(0, 0, 0))
    if hit[0] is None:
        return None
    p = hit[0]
    return (p.x, p.z, -p.y)


# --- rigs -----------------------------------------------------------------------------------------------------
def armature(name, bones):
    """bones: [(name, parent or None, head in the game's frame)]. Every bone points straight up with no
    roll, so each joint's rest rotation in the exported file is the identity and its translation is the
    offset from its parent."""
    arm = bpy.data.armatures.new(name)
    obj = bpy.data.objects.new(name, arm)
    bpy.context.scene.collection.objects.link(obj)
    _activate(obj)
    bpy.ops.object.mode_set(mode="EDIT")
    made = {}
    for bname, parent, head in bones:
        b = arm.edit_bones.new(bname)
        b.head = G(*head)
        b.tail = G(head[0], head[1] + 0.08, head[2])
        b.roll = 0.0
        if parent:
            b.parent = made[parent]
            b.use_connect = False
        made[bname] = b
    bpy.ops.object.mode_set(mode="OBJECT")
    for pb in obj.pose.bones:
        pb.rotation_mode = "QUATERNION"
    return obj


def skin(mesh_obj, arm_obj, part_bones):
    """Rigid skinning: part_bones is [(object, bone name)]; the parts are joined into mesh_obj's name."""
    for part, bone in part_bones:
        vg = part.vertex_groups.new(name=bone)
        vg.add(list(range(len(part.data.vertices))), 1.0, "REPLACE")
    body = join([p for p, _ in part_bones], mesh_obj)
    body.parent = arm_obj
    mod = body.modifiers.new("rig", "ARMATURE")
    mod.object = arm_obj
    return body


def scale_rig(arm_obj, body, k):
    """Scales a skinned model at rest about its origin (before its clips are keyed)."""
    body.data.transform(Matrix.Scale(k, 4))
    _activate(arm_obj)
    bpy.ops.object.mode_set(mode="EDIT")
    for b in arm_obj.data.edit_bones:
        b.head, b.tail = b.head * k, b.head * k + (b.tail - b.head)
    bpy.ops.object.mode_set(mode="OBJECT")


def add_clip(arm_obj, name, keys, loop=True, translations=None):
    """keys: [(time, {bone: (rx, ry, rz) degrees in the game's frame})]; bones left out rest.
    translations: [(time, {bone: (x, y, z) offset in the game's frame})]."""
    action = bpy.data.actions.new(name)
    action.use_fake_user = True
    arm_obj.animation_data_create()
    arm_obj.animation_data.action = action
    fps = bpy.context.scene.render.fps
    bones = sorted({b for _, turns in keys for b in turns})
    for t, turns in keys:
        frame = round(t * fps)
        for b in bones:
            pb = arm_obj.pose.bones[b]
            q = to_bone_quat(game_quat(turns.get(b, (0, 0, 0))))
            pb.rotation_quaternion = q
            pb.keyframe_insert("rotation_quaternion", frame=frame, group=b)
    moved = sorted({b for _, offs in (translations or []) for b in offs})
    for t, offs in translations or []:
        frame = round(t * fps)
        for b in moved:
            pb = arm_obj.pose.bones[b]
            pb.location = to_bone_vec(offs.get(b, (0, 0, 0)))
            pb.keyframe_insert("location", frame=frame, group=b)
    for fc in action.fcurves:
        for kp in fc.keyframe_points:
            kp.interpolation = "BEZIER" if loop and False else "LINEAR"
    for pb in arm_obj.pose.bones:
        pb.rotation_quaternion = Quaternion()
        pb.location = Vector()
    arm_obj.animation_data.action = None
    return action


def to_bone_quat(q):
    # A bone that points up with no roll has the game's axes as its own: bone x = x, bone y = up, bone z = z.
    return Quaternion((q.w, q.x, q.y, q.z))


def to_bone_vec(v):
    return Vector((v[0], v[1], v[2]))


def turned_clips(keys, mirror=True):
    """The same clip for a model that faces +z instead of -z: a half turn about y flips x and z turns."""
    out = []
    for t, turns in keys:
        out.append((t, {b: (-r[0], r[1], -r[2]) for b, r in turns.items()}))
    return out


def turned_offsets(offsets):
    return [(t, {b: (-o[0], o[1], -o[2]) for b, o in offs.items()}) for t, offs in offsets]


# --- export and preview ---------------------------------------------------------------------------------------
def mirror_z():
    """Mirrors the scene's z (the game's frame is left-handed: its loader mirrors glTF's z on the way in),
    meshes, bones and keyed poses alike. Doing it twice restores the scene."""
    flip = Matrix.Scale(-1, 4, (0, 1, 0))  # the game's z is Blender's y
    for obj in bpy.data.objects:
        if obj.type == "MESH":
            obj.data.transform(flip)
            bm = bmesh.new()
            bm.from_mesh(obj.data)
            bmesh.ops.reverse_faces(bm, faces=bm.faces)
            bm.to_mesh(obj.data)
            bm.free()
        elif obj.type == "EMPTY":
            obj.location.y = -obj.location.y
        elif obj.type == "ARMATURE":
            _activate(obj)
            bpy.ops.object.mode_set(mode="EDIT")
            for b in obj.data.edit_bones:
                b.head.y, b.tail.y, b.roll = -b.head.y, -b.tail.y, 0.0
            bpy.ops.object.mode_set(mode="OBJECT")
    # Bone space is the game's axes (x, up, z): a mirrored z turns quaternions (w, x, y, z) into
    # (w, -x, -y, z) and offsets (x, y, z) into (x, y, -z).
    negate = {"rotation_quaternion": (1, 2), "location": (2,)}
    for action in bpy.data.actions:
        for fc in action.fcurves:
            prop = fc.data_path.rsplit(".", 1)[-1]
            if fc.array_index in negate.get(prop, ()):
                for kp in fc.keyframe_points:
                    kp.co.y = -kp.co.y
                    kp.handle_left.y = -kp.handle_left.y
                    kp.handle_right.y = -kp.handle_right.y


def export(path, animated=False):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    mirror_z()
    for o in bpy.context.view_layer.objects:
        o.select_set(True)
    bpy.ops.export_scene.gltf(
        filepath=path, export_format="GLB", export_yup=True, export_apply=True, export_colors=True,
        export_normals=True, export_texcoords=False, export_materials="EXPORT", export_cameras=False,
        export_lights=False, export_extras=False, export_animations=animated, export_frame_range=False,
        export_force_sampling=False, export_anim_single_armature=True, export_reset_pose_bones=True,
        export_skins=animated, export_all_influences=False, export_morph=False, export_current_frame=False,
        use_selection=False, export_optimize_animation_size=False)
    mirror_z()
    tris = sum(len(p.vertices) - 2 for o in bpy.data.objects if o.type == "MESH" for p in o.data.polygons)
    print(f"art: wrote {os.path.relpath(path, repo_root())} ({tris} triangles, {os.path.getsize(path)} bytes)")
    return tris


def preview(path, yaw=35.0, pitch=22.0, size=480, pose=None, zoom=1.0, tint="FFFFFF"):
    """A quick Cycles render of the scene as the game would colour it (vertex colour x material colour)."""
    if not path:
        return
    scene = bpy.context.scene
    for m in bpy.data.materials:
        nodes, links = m.node_tree.nodes, m.node_tree.links
        bsdf = nodes.get("Principled BSDF")
        if bsdf is None or nodes.get("preview_col"):
            continue
        attr = nodes.new("ShaderNodeAttribute")
        attr.name = "preview_col"
        attr.attribute_name = "Col"
        mix = nodes.new("ShaderNodeMixRGB")
        mix.blend_type = "MULTIPLY"
        mix.inputs["Fac"].default_value = 1.0
        base = tuple(bsdf.inputs["Base Color"].default_value)
        if m.name.startswith("Tint"):
            base = rgba(tint)
        mix.inputs["Color1"].default_value = base
        links.new(attr.outputs["Color"], mix.inputs["Color2"])
        links.new(mix.outputs["Color"], bsdf.inputs["Base Color"])
    # Rendered as the game shows it: mirrored like the export (the game's frame is left-handed), with the
    # camera on the mirrored side too, so writing reads and left stays left.
    mirror_z()
    if pose:  # (armature, clip name, time in seconds)
        pose[0].animation_data.action = bpy.data.actions[pose[1]]
        scene.frame_set(round(pose[2] * scene.render.fps))
    pts = [o.matrix_world @ Vector(c) for o in scene.objects if o.type == "MESH" for c in o.bound_box]
    lo = Vector((min(p.x for p in pts), min(p.y for p in pts), min(p.z for p in pts)))
    hi = Vector((max(p.x for p in pts), max(p.y for p in pts), max(p.z for p in pts)))
    centre = (lo + hi) / 2
    radius = max((hi - lo).length / 2, 0.05)
    cam_data = bpy.data.cameras.new("preview")
    cam_data.lens = 50
    cam = bpy.data.objects.new("preview_cam", cam_data)
    scene.collection.objects.link(cam)
    # The camera looks at the front (+z in the game's frame, +y in the mirrored scene) from yaw degrees aside.
    yaw_r, pitch_r = math.radians(yaw), math.radians(pitch)
    dist = radius / math.tan(math.radians(18)) / zoom
    direction = Vector((math.sin(yaw_r) * math.cos(pitch_r), math.cos(yaw_r) * math.cos(pitch_r), math.sin(pitch_r)))
    cam.location = centre + direction * dist
    cam.rotation_mode = "QUATERNION"
    cam.rotation_quaternion = (-direction).to_track_quat("-Z", "Y")
    cam_data.clip_end = dist * 4 + radius * 4
    scene.camera = cam
    sun_data = bpy.data.lights.new("sun", "SUN")
    sun_data.energy = 3.5
    sun_data.angle = math.radians(8)
    sun = bpy.data.objects.new("sun", sun_data)
    sun.rotation_euler = Euler((math.radians(40), 0, math.radians(-35)))
    scene.collection.objects.link(sun)
    world = bpy.data.worlds.new("sky")
    world.use_nodes = True
    world.node_tree.nodes["Background"].inputs["Color"].default_value = rgba("DDF2FF")
    world.node_tree.nodes["Background"].inputs["Strength"].default_value = 0.9
    scene.world = world
    scene.render.engine = "CYCLES"
    scene.cycles.samples = 24
    scene.cycles.use_denoising = False
    scene.cycles.device = "CPU"
    scene.render.resolution_x = size
    scene.render.resolution_y = size
    scene.render.film_transparent = False
    scene.view_settings.view_transform = "Standard"
    scene.render.filepath = path
    scene.render.image_settings.file_format = "PNG"
    bpy.ops.render.render(write_still=True)
    bpy.data.objects.remove(cam)
    bpy.data.objects.remove(sun)
    mirror_z()
    print(f"art: preview {path}")


def run(models, animated=False):
    """Builds, exports and (with --preview) renders each model of a script: models maps a file name to
    (build function, preview camera options)."""
    opts = args()
    for name, (make, view) in models.items():
        if opts["only"] not in (None, name):
            continue
        reset()
        make()
        export(os.path.join(opts["out"], name + ".glb"), animated)
        if opts["preview"]:
            preview(os.path.join(opts["preview"], name + ".png"), **view)

# A tiny skinned, animated model for the loader's tests: two bones ("Hips", "Arm"), a body half in a
# tinted material and half in a vertex-coloured one, a static box on its own node, and two clips:
# "Idle" (the arm turns, linear) and "Hop" (the hips jump, constant keys, so the exporter writes STEP).
# blender -b --factory-startup -P tools/art/test/test_rig.py -- OUT.glb
import sys

import bpy
import mathutils

out = sys.argv[sys.argv.index("--") + 1]
bpy.ops.wm.read_factory_settings(use_empty=True)

arm_data = bpy.data.armatures.new("RigData")
rig = bpy.data.objects.new("Rig", arm_data)
bpy.context.scene.collection.objects.link(rig)
bpy.context.view_layer.objects.active = rig
bpy.ops.object.mode_set(mode="EDIT")
hips = arm_data.edit_bones.new("Hips")
hips.head, hips.tail = (0, 0, 0), (0, 0, 1)
arm = arm_data.edit_bones.new("Arm")
arm.head, arm.tail = (0, 0, 1), (1, 0, 1)
arm.parent = hips
bpy.ops.object.mode_set(mode="OBJECT")

# Body: two skinned cubes, the lower (hips) tinted, the upper (arm) vertex-coloured red. (Kept as two
# objects: Blender 3.4's exporter gives every primitive of a joined mesh the first one's colours.)
def part(name, location, material, colour, bone):
    bpy.ops.mesh.primitive_cube_add(size=0.5, location=location)
    obj = bpy.context.object
    obj.name = name
    obj.data.materials.append(material)
    col = obj.data.vertex_colors.new(name="Col")
    for d in col.data:
        d.color = colour
    group = obj.vertex_groups.new(name=bone)
    group.add([v.index for v in obj.data.vertices], 1.0, "REPLACE")
    obj.parent = rig
    obj.modifiers.new("Skin", "ARMATURE").object = rig


tint = bpy.data.materials.new("TintCloth")
skin = bpy.data.materials.new("Skin")
for m in (tint, skin):
    m.diffuse_color = (1, 1, 1, 1)
part("Body", (0, 0, 0.5), tint, (1, 1, 1, 1), "Hips")
part("Hand", (0.6, 0, 1), skin, (1, 0, 0, 1), "Arm")

# A static box on a node of its own, standing 2 along glTF's +z (Blender's -y).
bpy.ops.mesh.primitive_cube_add(size=0.2, location=(0, -2, 0.1))
bpy.context.object.name = "Marker"

rig.animation_data_create()
for name, frames in (("Idle", None), ("Hop", None)):
    action = bpy.data.actions.new(name)
    rig.animation_data.action = action
    pose = rig.pose.bones
    if name == "Idle":
        pb = pose["Arm"]
        pb.rotation_mode = "QUATERNION"
        for frame, angle in ((1, 0.0), (25, 1.5708)):
            pb.rotation_quaternion = mathutils.Quaternion((0, 0, 1), angle)
            pb.keyframe_insert("rotation_quaternion", frame=frame)
        for fc in action.fcurves:
            for k in fc.keyframe_points:
                k.interpolation = "LINEAR"
    else:
        pb = pose["Hips"]
        for frame, z in ((1, 0.0), (13, 0.5), (25, 0.0)):
            pb.location = (0, z, 0)
            pb.keyframe_insert("location", frame=frame)
        for fc in action.fcurves:
            for k in fc.keyframe_points:
                k.interpolation = "CONSTANT"
    track = rig.animation_data.nla_tracks.new()
    track.name = name
    track.strips.new(name, 1, action)
    rig.animation_data.action = None
    for pb in rig.pose.bones:
        pb.location = (0, 0, 0)
        pb.rotation_quaternion = (1, 0, 0, 0)

bpy.ops.export_scene.gltf(filepath=out, export_format="GLB", export_animations=True, export_colors=True,
                          export_apply=False, export_yup=True, export_force_sampling=False)

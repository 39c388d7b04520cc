#!/usr/bin/env python3
"""Lets ggml's Vulkan backend build against Debian 12's Vulkan headers.

    patch-ggml-vulkan.py <path to ggml-vulkan.cpp>

Debian 12 ships Vulkan headers 1.3.239, older than VK_EXT_layer_settings. The
backend only uses vk::LayerSettingEXT to hand optional settings to the
validation layer (a debugging aid that is off in release builds), so the block
is compiled only where the headers know the extension; elsewhere the instance
is created without that chained structure.

Runs on the unpacked copy in the build cache, never on a file in the source
tree. Idempotent: a file that carries the marker is left alone. Exits non-zero
when the expected code is not found (another whisper.cpp version), so the
caller can tell the Vulkan build will not work instead of failing later.
"""
import os
import sys

MARKER = "PURLWAVE_LAYER_SETTINGS_GUARD"

BEGIN = "    VkBool32 enable_best_practice = layer_settings;\n"
END = ("    vk::InstanceCreateInfo instance_create_info(vk::InstanceCreateFlags{}, &app_info, layers, extensions,"
       " &layer_setting_info);\n")
FALLBACK = ("    vk::InstanceCreateInfo instance_create_info(vk::InstanceCreateFlags{}, &app_info, layers, extensions);\n")


def main(argv):
    if len(argv) != 2:
        print("usage: patch-ggml-vulkan.py <ggml-vulkan.cpp>", file=sys.stderr)
        return 2
    path = argv[1]
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if MARKER in text:
        return 0
    start = text.find(BEGIN)
    end = text.find(END, start if start >= 0 else 0)
    if start < 0 or end < 0 or text.count(BEGIN) != 1 or text.count(END) != 1:
        print(f"patch-ggml-vulkan: layer-settings block not found in {path}", file=sys.stderr)
        return 1
    end += len(END)
    patched = (text[:start]
               + f"#if defined(VK_EXT_layer_settings) // {MARKER}\n"
               + text[start:end]
               + "#else\n" + FALLBACK + "#endif\n"
               + text[end:])
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(patched)
    os.replace(tmp, path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

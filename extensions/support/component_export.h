#pragma once
// Marks a component DLL's exported C functions. Each component's build defines
// <DLL name in capitals>_BUILDING (e.g. KVLINKS_BUILDING); whoever includes the header
// without it imports. One macro per component, so a component can import another's.
#define KV_COMPONENT_EXPORT __declspec(dllexport)
#define KV_COMPONENT_IMPORT __declspec(dllimport)

// The services one subsystem gives another through a hook, since neither may include the other.
#pragma once

// Makes memo lines open the memo dialog, gives that dialog its editor, and lets editors store their
// selection into the current field.
void InstallSubsystemHooks();

/*
 * Seeds the registry_hive target with the text of a hive filled through setValue, so the seed
 * follows the writer's own format.
 */
#include "FuzzSeeds.h"
#include "platform/registry/RegistryHive.h"

FRPRINT_FUZZ_SEEDS(registry_hive) {
    fr::RegistryHive hive;
    hive.setValue(".frp", "", "frp_KVX_File");
    hive.setValue("frp_KVX_File", "", "ReportLib报表文件");
    hive.setValue("frp_KVX_File\\shell\\open\\command", "", "\"/opt/fr print/frprint\" \"%1\"");
    hive.setValue("Software\\ReportLib\\Form\\TfrPreviewForm", "Width", -640);
    // The explicit length keeps the leading zero byte; without it the string would be empty.
    hive.setValue("", "odd \"name\"\n", std::string("\0\xFF%", 3));
    std::string text = hive.text("seed");
    return {fr::fuzz::Bytes(text.begin(), text.end())};
}

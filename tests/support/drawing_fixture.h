#pragma once

#include <fstream>
#include <string>

// A small DXF file of the given table records, block definitions and entities
// (group lines), written into folder; answers its path.
inline std::string WriteDrawing(const std::string& folder, const std::string& name, const std::string& tables,
                                const std::string& blocks, const std::string& entities) {
  std::string path = folder + "/" + name;
  std::ofstream(path) << "0\nSECTION\n2\nTABLES\n" << tables << "0\nENDSEC\n0\nSECTION\n2\nBLOCKS\n" << blocks
                      << "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" << entities << "0\nENDSEC\n0\nEOF\n";
  return path;
}

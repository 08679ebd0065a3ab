// The class tags of drawing files and the stored record of every object class.
#pragma once

#include <cstdint>
#include <memory>

#include "document/history.h"
#include "kernel/stream.h"

class TGeoObj;
class TGeoObjListe;

// Tags that open locus dot records inside a locus.
inline constexpr std::int32_t tagLocusPoint = 169;

// The class tag written for an object of type code `objType`; 0 for a type that has
// no record (no reader accepts 0).
std::int32_t ClassTagOf(std::int32_t objType);
// The type code of the class a tag names; 0 when no class of the program has that tag.
std::int32_t ObjTypeOfTag(std::int32_t tag);

// Writes the class tag and the object's record. An object whose class has no record
// throws EStreamError rather than writing a tag that no reader accepts.
void SaveObject(TStream& s, const TGeoObj& o);

// Reads the record of the class that `tag` names into a new object of `doc`, which is
// not inserted into the list. `position` (1-based) only goes into the message of a tag
// without a class. The object's type code is the class's own, whatever the record says,
// so that every object's ObjType and class agree.
std::unique_ptr<TGeoObj> ReadObject(TStream& s, TGeoObjListe& doc, std::int32_t tag,
                                    std::int32_t position);

// The smallest number of bytes any object takes in a file: the class tag, ten 16-bit
// fields of the common record, three parents, an empty child list, the hit distance and
// the smallest extension (the empty dot list of a locus). Bounds the count a file may claim.
inline constexpr std::size_t MinObjectRecordBytes = 2 + 10 * 2 + 3 * 2 + 8 + 8 + 8;

// The records the undo history keeps of every object: the class tag and the file record.
TRecordCodec HistoryRecordCodec();

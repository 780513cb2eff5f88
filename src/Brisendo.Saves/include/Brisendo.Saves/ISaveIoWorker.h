/*
 * Joins the reading and the writing side of a save store in one interface.
 */
#pragma once

#include <Brisendo.Saves/ISaveIoReader.h>
#include <Brisendo.Saves/ISaveIoWriter.h>

namespace Brisendo::Saves {

class ISaveIoWorker : public ISaveIoReader, public ISaveIoWriter {};

}  // namespace Brisendo::Saves

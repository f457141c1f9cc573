// What kind of entry a record is, and readable descriptions of its fields.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/record.h"

namespace snd {

// Sorts a record into group, television, radio or data and puts its fields into words, through
// free functions that take const references or views; the enumerators carry fixed numbers from 0
// to 5, and an encrypted variant exists for television and radio but not for data.
enum NodeImage : int {
  kImageGroup = 0,
  kImageTVFree = 1,
  kImageTVEncrypted = 2,
  kImageRadioFree = 3,
  kImageRadioEncrypted = 4,
  kImageData = 5,
};

bool IsGroupNode(const sndChannels& rec);
bool IsTV(const sndChannels& rec);
bool IsRadio(const sndChannels& rec);
bool IsData(const sndChannels& rec);
bool IsEncrypted(const sndChannels& rec);
bool HasAudio(const sndChannels& rec);
bool HasDolby(const sndChannels& rec);
bool HasMultiAudio(const sndChannels& rec);
std::string ChannelTypeName(const sndChannels& rec);
int NodeImageOf(const sndChannels& rec);
std::string PolarisationName(std::string_view polarisation);
std::optional<std::string> DeliverySystemName(const sndChannels& rec);
std::string CASystemNames(const sndChannels& rec);

}  // namespace snd

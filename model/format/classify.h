// SPDX-License-Identifier: GPL-2.0-or-later
// What kind of entry a record is, and readable descriptions of its fields.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/format/channel_record.h"

namespace sendora {

enum NodeImage : int {
  kImageGroup = 0,
  kImageTVFree = 1,
  kImageTVEncrypted = 2,
  kImageRadioFree = 3,
  kImageRadioEncrypted = 4,
  kImageData = 5,
  kImageRefused = 6,  // a line VDR refuses, kept as read: no channel
};

bool isGroupNode(const ChannelRecord& rec);
bool isTv(const ChannelRecord& rec);
bool isRadio(const ChannelRecord& rec);
bool isData(const ChannelRecord& rec);
bool isEncrypted(const ChannelRecord& rec);
bool hasAudio(const ChannelRecord& rec);
bool hasDolby(const ChannelRecord& rec);
bool hasMultiAudio(const ChannelRecord& rec);
std::string channelTypeName(const ChannelRecord& rec);
int nodeImageOf(const ChannelRecord& rec);
std::string polarisationName(std::string_view polarisation);
std::optional<std::string> deliverySystemName(const ChannelRecord& rec);
std::string caSystemNames(const ChannelRecord& rec);

}  // namespace sendora

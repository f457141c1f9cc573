<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ChannelType</name>
    <message>
        <source>Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Television</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Core</name>
    <message>
        <source>%1 Channels / %2 Groups</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation not permitted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid argument</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Too many levels of symbolic links</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not open %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel is unique</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel is NOT unique</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move to &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move to ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: line %2 is not a channel line with a channel ID (it has fewer than 12 fields)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log saved to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to write log to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>parameter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>symbol rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>video PID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>audio PID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>teletext PID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VDR keeps this line, but its DVB devices do not know the parameter letter &apos;%1&apos; and tune without it and without every parameter after it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VDR keeps this line, but its DVB devices do not take &apos;%1&apos; as a value of the parameter &apos;%2&apos; and tune without it and without every parameter after it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VDR refuses this line: %1; VDR will then use no channel of this list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the %1 field &apos;%2&apos; is not a number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the line has only 1 field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the line has only %1 fields</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the %1 field is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VDR cuts the language &apos;%1&apos; of the %2 entry &apos;%3&apos; to &apos;%4&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VDR reads an audio type only after &apos;=&apos;: it takes the %1 entry &apos;%2&apos; as the PID %3 of the default type %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VDR drops the %1 entry &apos;%2&apos;: its PID is not a number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VDR reads the %1 entry &apos;%2&apos; as the PID %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VDR keeps only the first %1 %2 PIDs and drops the %3 after them</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VDR reads the CA id &apos;%1&apos; as &apos;%2&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the CA id &apos;%1&apos; does not fit 16 bits: VDR keeps &apos;%2&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VDR takes a first CA id of FF or less (&apos;%1&apos;) as the whole CA field and drops the other CA ids</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the line has %1 CA ids: VDR keeps the first %2 and drops the other %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VDR reads the video PID field &apos;%1&apos; as &apos;%2&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the first subtitle PID after &apos;;&apos; in the teletext field &apos;%1&apos; is 0: VDR writes none of the subtitle PIDs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VDR keeps only the first %1 subtitle PIDs and drops the %2 after them</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VDR reads the teletext PID &apos;%1&apos; as %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VDR reads the %1 &apos;%2&apos; as %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VDR does not know the source &apos;%1&apos;: it keeps the channel with an empty source and writes the line so that it refuses it at its next start, and then uses no channel of this list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VDR reads the source &apos;%1&apos; as &apos;%2&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the name field &apos;%1&apos; holds no name: VDR writes the line so that it reads a group separator there at its next start, and the channel is lost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dolby audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: VDR reads the line in its oldest format, takes the CA field as the SID (%2) and the teletext PID as the CA id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VDR cannot read the %1 field &apos;%2&apos; as a number and takes %3 as 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VDR reads the %1 field &apos;%2&apos; as %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VDR reads the %1 field &apos;%2&apos; as %3 and takes %4 as 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VDR reads 13 fields and drops the field after them</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VDR reads 13 fields and drops the %1 fields after them</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the SID is 0, which gives no valid channel ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NID, TID and the frequency are all 0, which gives no valid channel ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the name field is empty: VDR reads the line as a group separator, and the channel is lost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a byte order mark stands before the group line, so VDR does not see a group line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VDR deletes this line after loading: it has the channel ID %1 of line %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no satellite name found on position %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>name for sat on %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not create %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeliverySystem</name>
    <message>
        <source>unknown</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ParamChoice</name>
    <message>
        <source>none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>auto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>high</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left Circular</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right Circular</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IPTV</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Positions</name>
    <message>
        <source>Cable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terrestrial</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RemoveMenu</name>
    <message>
        <source>TV Channels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radio Channels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data Channels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encrypted Channels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmAbout</name>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sendora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An editor for the channel lists (channels.conf) of VDR, the video disk recorder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Written by the sendora developers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free software under the terms of its licence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Questions and bug reports: see README.md</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Built with the Qt toolkit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Animation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>https://www.qt.io</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version 0.5.1 </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>sendora 0.5.1 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VDR &lt; 1.7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DVB 2000</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kaffeine &lt;1.0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open file (sorted) </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update from ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for VDR ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extras</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TV Channels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radio Channels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data Channels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encrypted Channels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tool bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expand all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collapse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Twinview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Twin view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Provider:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Polarisation:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequency:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Symbolrate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort by:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Provider</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Counts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard Changes??</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>vdr channel list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Chanel List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DVB2000</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kaffeine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sendora</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmSearch</name>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search for:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Short</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Provider</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Symbolrate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TransportStream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radio ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Match</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exact Match</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Part</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Part (case sensitive)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Startpoint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beginning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No (other) entries ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Found at %1 (Channel %2) - Search again?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Searching ...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmSort</name>
    <message>
        <source>Sort by ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FTA only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group by</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Satellite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Provider</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>add group seperators</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>( e.g. ****** TV S19.2E ****** )</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sorting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>don&apos;t sort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmUpdate</name>
    <message>
        <source>Update Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Types</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pay TV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free TV only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free and Pay TV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>delete old channels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>write log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update from ...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TreePopup</name>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cut (channels only)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste (channels only)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Autosort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Split here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unique Channel?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TwinView</name>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Provider</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VdrCheckDialog</name>
    <message>
        <source>refuse the line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>delete the line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>change the line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not tune it as given</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VDR 2.6 reads every line of this list as it would be written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>refuse 1 line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>refuse %1 lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>delete 1 line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>delete %1 lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>change 1 line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>change %1 lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not tune 1 channel as given</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not tune %1 channels as given</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> and </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VDR 2.6 will %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> While a line it refuses is in the file, VDR uses no channel of this list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for VDR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the list anyway?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel or group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VDR will</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Why</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save anyway</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>snd::ui::DetailPages</name>
    <message>
        <source>Coderate High</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coderate Low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alpha</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guard Interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modulation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Priority</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hierarchy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bandwidth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inversion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rolloff</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transmission </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Short</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Provider</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encryption</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Teletext</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dolby</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multilanguage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encrypted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DVB-S2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDTV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transponder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Symbolrate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel Id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PIDs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Pid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pcr Pid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Teletext Pid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TpStream Id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service Id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network Id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radio Id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ca</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pids</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AC3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contains</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Channels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>snd::ui::Write</name>
    <message>
        <source>Export as</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>

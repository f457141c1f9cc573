<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation>Über sendora</translation>
    </message>
    <message>
        <source>sendora</source>
        <translation>sendora</translation>
    </message>
    <message>
        <source>An editor for the channel lists (channels.conf) of VDR, the video disk recorder.</source>
        <translation>Ein Editor für die Kanallisten (channels.conf) von VDR, dem Video Disk Recorder.</translation>
    </message>
    <message>
        <source>Written by the sendora developers</source>
        <translation>Geschrieben von den Entwicklern von sendora</translation>
    </message>
    <message>
        <source>Built with the Qt toolkit</source>
        <translation>Erstellt mit dem Qt-Toolkit</translation>
    </message>
    <message>
        <source>Animation</source>
        <translation>Animation</translation>
    </message>
    <message>
        <source>https://www.qt.io</source>
        <translation>https://www.qt.io</translation>
    </message>
    <message>
        <source>Version %1 </source>
        <translation>Version %1 </translation>
    </message>
    <message>
        <source>Free software under the GNU General Public License, version 2 or later (GPL-2.0-or-later)</source>
        <translation>Freie Software unter der GNU General Public License, Version 2 oder neuer (GPL-2.0-or-later)</translation>
    </message>
    <message>
        <source>Report bugs at %1</source>
        <translation>Fehler melden unter %1</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
</context>
<context>
    <name>BackgroundTask</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Stopping after the command on its way…</source>
        <translation>Anhalten nach dem Befehl, der unterwegs ist…</translation>
    </message>
</context>
<context>
    <name>ChannelType</name>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>Television</source>
        <translation>Fernsehen</translation>
    </message>
    <message>
        <source>Radio</source>
        <translation>Radio</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Daten</translation>
    </message>
</context>
<context>
    <name>ComparePanel</name>
    <message>
        <source>Comparison</source>
        <translation>Vergleich</translation>
    </message>
    <message>
        <source>new</source>
        <translation>neu</translation>
    </message>
    <message>
        <source>changed</source>
        <translation>geändert</translation>
    </message>
    <message>
        <source>moved</source>
        <translation>verschoben</translation>
    </message>
    <message>
        <source>Show only &amp;differences</source>
        <translation>Nur &amp;Unterschiede zeigen</translation>
    </message>
    <message>
        <source>Only in the other list (drag into the list to take over):</source>
        <translation>Nur in der anderen Liste (zum Übernehmen in die Liste ziehen):</translation>
    </message>
    <message>
        <source>&amp;Close comparison</source>
        <translation>Vergleich &amp;schließen</translation>
    </message>
    <message>
        <source>%1 (line %2)</source>
        <translation>%1 (Zeile %2)</translation>
    </message>
    <message>
        <source>Group %1 (line %2)</source>
        <translation>Gruppe %1 (Zeile %2)</translation>
    </message>
    <message>
        <source>Compared with %1: %2 new, %3 changed, %4 moved, %5 only there</source>
        <translation>Verglichen mit %1: %2 neu, %3 geändert, %4 verschoben, %5 nur dort</translation>
    </message>
    <message>
        <source>New group: not in %1</source>
        <translation>Neue Gruppe: nicht in %1</translation>
    </message>
    <message>
        <source>New: not in %1</source>
        <translation>Neu: nicht in %1</translation>
    </message>
    <message>
        <source>Changed: %1</source>
        <translation>Geändert: %1</translation>
    </message>
    <message>
        <source>Moved: line %1 of %2, in group %3</source>
        <translation>Verschoben: Zeile %1 von %2, in Gruppe %3</translation>
    </message>
    <message>
        <source>Moved: line %1 of %2</source>
        <translation>Verschoben: Zeile %1 von %2</translation>
    </message>
</context>
<context>
    <name>Core</name>
    <message>
        <source>%1 Channels / %2 Groups</source>
        <translation>Sender: %1 / Gruppen: %2</translation>
    </message>
    <message>
        <source>Insert %1 channels</source>
        <translation>%1 Sender einfügen</translation>
    </message>
    <message>
        <source>%1 Channels / %2 Groups / %3 lines VDR refuses</source>
        <translation>Sender: %1 / Gruppen: %2 / Zeilen, die VDR zurückweist: %3</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>Datei oder Verzeichnis nicht gefunden</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Keine Berechtigung</translation>
    </message>
    <message>
        <source>Operation not permitted</source>
        <translation>Die Operation ist nicht erlaubt</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>Ist ein Verzeichnis</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>Ist kein Verzeichnis</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>Auf dem Gerät ist kein Speicherplatz mehr frei</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation>Der zugewiesene Plattenplatz (Quota) ist überschritten</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>Das Dateisystem ist nur lesbar</translation>
    </message>
    <message>
        <source>Invalid argument</source>
        <translation>Ungültiges Argument</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>Eingabe-/Ausgabefehler</translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation>Der Dateiname ist zu lang</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links</source>
        <translation>Zu viele Ebenen symbolischer Verknüpfungen</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Channel is unique</source>
        <translation>Der Sender ist eindeutig</translation>
    </message>
    <message>
        <source>Channel is NOT unique</source>
        <translation>Der Sender ist NICHT eindeutig</translation>
    </message>
    <message>
        <source>Move to &apos;%1&apos;</source>
        <translation>Verschieben nach &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Move to ...</source>
        <translation>Verschieben nach ...</translation>
    </message>
    <message>
        <source>Log saved to %1</source>
        <translation>Protokoll gespeichert unter %1</translation>
    </message>
    <message>
        <source>Failed to write log to %1</source>
        <translation>Das Protokoll konnte nicht nach %1 geschrieben werden</translation>
    </message>
    <message>
        <source>name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>frequency</source>
        <translation>Frequenz</translation>
    </message>
    <message>
        <source>parameter</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>source</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <source>symbol rate</source>
        <translation>Symbolrate</translation>
    </message>
    <message>
        <source>video PID</source>
        <translation>Video-PID</translation>
    </message>
    <message>
        <source>audio PID</source>
        <translation>Audio-PID</translation>
    </message>
    <message>
        <source>teletext PID</source>
        <translation>Videotext-PID</translation>
    </message>
    <message>
        <source>CA</source>
        <translation>CA</translation>
    </message>
    <message>
        <source>SID</source>
        <translation>SID</translation>
    </message>
    <message>
        <source>NID</source>
        <translation>NID</translation>
    </message>
    <message>
        <source>TID</source>
        <translation>TID</translation>
    </message>
    <message>
        <source>RID</source>
        <translation>RID</translation>
    </message>
    <message>
        <source>VDR keeps this line, but its DVB devices do not know the parameter letter &apos;%1&apos;: they stop reading there and ignore &apos;%2&apos;, the rest of the parameters</source>
        <translation>VDR behält diese Zeile, aber seine DVB-Geräte kennen den Parameterbuchstaben &apos;%1&apos; nicht: sie hören dort auf zu lesen und übergehen &apos;%2&apos;, den Rest der Parameter</translation>
    </message>
    <message>
        <source>VDR keeps this line, but its DVB devices find no number they can read after the parameter &apos;%1&apos;: they stop reading there and ignore &apos;%2&apos;, the rest of the parameters</source>
        <translation>VDR behält diese Zeile, aber seine DVB-Geräte finden nach dem Parameter &apos;%1&apos; keine Zahl, die sie lesen können: sie hören dort auf zu lesen und übergehen &apos;%2&apos;, den Rest der Parameter</translation>
    </message>
    <message>
        <source>VDR keeps this line, but its DVB devices do not take &apos;%1&apos; as a value of the parameter &apos;%2&apos;: they stop reading there and ignore &apos;%3&apos;, the rest of the parameters</source>
        <translation>VDR behält diese Zeile, aber seine DVB-Geräte nehmen &apos;%1&apos; nicht als Wert des Parameters &apos;%2&apos; an: sie hören dort auf zu lesen und übergehen &apos;%3&apos;, den Rest der Parameter</translation>
    </message>
    <message>
        <source>VDR refuses this line: %1; VDR will then use no channel of this list</source>
        <translation>VDR weist diese Zeile zurück: %1; VDR verwendet dann keinen Sender dieser Liste</translation>
    </message>
    <message>
        <source>the %1 field &apos;%2&apos; is not a number</source>
        <translation>das Feld %1 (&apos;%2&apos;) ist keine Zahl</translation>
    </message>
    <message>
        <source>the line has only 1 field</source>
        <translation>die Zeile hat nur 1 Feld</translation>
    </message>
    <message>
        <source>the line has only %1 fields</source>
        <translation>die Zeile hat nur %1 Felder</translation>
    </message>
    <message>
        <source>the %1 field is empty</source>
        <translation>das Feld %1 ist leer</translation>
    </message>
    <message>
        <source>VDR cuts the language &apos;%1&apos; of the %2 entry &apos;%3&apos; to &apos;%4&apos;</source>
        <translation>VDR kürzt die Sprache &apos;%1&apos; des %2-Eintrags &apos;%3&apos; auf &apos;%4&apos;</translation>
    </message>
    <message>
        <source>VDR reads an audio type only after &apos;=&apos;: it takes the %1 entry &apos;%2&apos; as the PID %3 of the default type %4</source>
        <translation>VDR liest einen Audiotyp nur nach &apos;=&apos;: es nimmt den %1-Eintrag &apos;%2&apos; als PID %3 mit dem Standardtyp %4</translation>
    </message>
    <message>
        <source>VDR drops the %1 entry &apos;%2&apos;: its PID is not a number</source>
        <translation>VDR verwirft den %1-Eintrag &apos;%2&apos;: seine PID ist keine Zahl</translation>
    </message>
    <message>
        <source>VDR reads the %1 entry &apos;%2&apos; as the PID %3</source>
        <translation>VDR liest den %1-Eintrag &apos;%2&apos; als PID %3</translation>
    </message>
    <message>
        <source>VDR keeps only the first %1 %2 PIDs and drops the %3 after them</source>
        <translation>VDR behält nur die ersten %1 %2-PIDs und verwirft die %3 danach</translation>
    </message>
    <message>
        <source>VDR reads the CA id &apos;%1&apos; as &apos;%2&apos;</source>
        <translation>VDR liest die CA-ID &apos;%1&apos; als &apos;%2&apos;</translation>
    </message>
    <message>
        <source>the CA id &apos;%1&apos; does not fit 16 bits: VDR keeps &apos;%2&apos;</source>
        <translation>die CA-ID &apos;%1&apos; passt nicht in 16 Bit: VDR behält &apos;%2&apos;</translation>
    </message>
    <message>
        <source>VDR takes a first CA id of FF or less (&apos;%1&apos;) as the whole CA field and drops the other CA ids</source>
        <translation>VDR nimmt eine erste CA-ID von FF oder kleiner (&apos;%1&apos;) als das ganze CA-Feld und verwirft die übrigen CA-IDs</translation>
    </message>
    <message>
        <source>the line has %1 CA ids: VDR keeps the first %2 and drops the other %3</source>
        <translation>die Zeile hat %1 CA-IDs: VDR behält die ersten %2 und verwirft die übrigen %3</translation>
    </message>
    <message>
        <source>VDR reads the video PID field &apos;%1&apos; as &apos;%2&apos;</source>
        <translation>VDR liest das Feld Video-PID (&apos;%1&apos;) als &apos;%2&apos;</translation>
    </message>
    <message>
        <source>the first subtitle PID after &apos;;&apos; in the teletext field &apos;%1&apos; is 0: VDR writes none of the subtitle PIDs</source>
        <translation>die erste Untertitel-PID nach &apos;;&apos; im Videotext-Feld &apos;%1&apos; ist 0: VDR schreibt keine der Untertitel-PIDs</translation>
    </message>
    <message>
        <source>VDR keeps only the first %1 subtitle PIDs and drops the %2 after them</source>
        <translation>VDR behält nur die ersten %1 Untertitel-PIDs und verwirft die %2 danach</translation>
    </message>
    <message>
        <source>VDR reads the teletext PID &apos;%1&apos; as %2</source>
        <translation>VDR liest die Videotext-PID &apos;%1&apos; als %2</translation>
    </message>
    <message>
        <source>VDR reads the %1 &apos;%2&apos; as %3</source>
        <translation>VDR liest die %1 &apos;%2&apos; als %3</translation>
    </message>
    <message>
        <source>VDR does not know the source &apos;%1&apos;: it keeps the channel with an empty source and writes the line so that it refuses it at its next start, and then uses no channel of this list</source>
        <translation>VDR kennt die Quelle &apos;%1&apos; nicht: es behält den Sender mit leerer Quelle und schreibt die Zeile so, dass es sie beim nächsten Start zurückweist und dann keinen Sender dieser Liste verwendet</translation>
    </message>
    <message>
        <source>VDR reads the source &apos;%1&apos; as &apos;%2&apos;</source>
        <translation>VDR liest die Quelle &apos;%1&apos; als &apos;%2&apos;</translation>
    </message>
    <message>
        <source>the name field &apos;%1&apos; holds no name: VDR writes the line so that it reads a group separator there at its next start, and the channel is lost</source>
        <translation>das Namensfeld &apos;%1&apos; enthält keinen Namen: VDR schreibt die Zeile so, dass es beim nächsten Start dort einen Gruppentrenner liest, und der Sender geht verloren</translation>
    </message>
    <message>
        <source>audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Dolby audio</source>
        <translation>Dolby-Audio</translation>
    </message>
    <message>
        <source>%1: VDR reads the line in its oldest format, takes the CA field as the SID (%2) and the teletext PID as the CA id</source>
        <translation>%1: VDR liest die Zeile in seinem ältesten Format und nimmt das CA-Feld als SID (%2) und die Videotext-PID als CA-ID</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>VDR cannot read the %1 field &apos;%2&apos; as a number and takes %3 as 0</source>
        <translation>VDR kann das Feld %1 (&apos;%2&apos;) nicht als Zahl lesen und nimmt %3 als 0</translation>
    </message>
    <message>
        <source>VDR reads the %1 field &apos;%2&apos; as %3</source>
        <translation>VDR liest das Feld %1 (&apos;%2&apos;) als %3</translation>
    </message>
    <message>
        <source>VDR reads the %1 field &apos;%2&apos; as %3 and takes %4 as 0</source>
        <translation>VDR liest das Feld %1 (&apos;%2&apos;) als %3 und nimmt %4 als 0</translation>
    </message>
    <message>
        <source>the SID is 0, which gives no valid channel ID</source>
        <translation>die SID ist 0, was keine gültige Kanal-ID ergibt</translation>
    </message>
    <message>
        <source>NID, TID and the frequency are all 0, which gives no valid channel ID</source>
        <translation>NID, TID und Frequenz sind alle 0, was keine gültige Kanal-ID ergibt</translation>
    </message>
    <message>
        <source>the name field is empty: VDR reads the line as a group separator, and the channel is lost</source>
        <translation>das Namensfeld ist leer: VDR liest die Zeile als Gruppentrenner, und der Sender geht verloren</translation>
    </message>
    <message>
        <source>a byte order mark stands before the group line, so VDR does not see a group line</source>
        <translation>vor der Gruppenzeile steht eine Byte-Order-Mark, daher erkennt VDR keine Gruppenzeile</translation>
    </message>
    <message>
        <source>VDR deletes this line after loading: it has the channel ID %1 of line %2</source>
        <translation>VDR löscht diese Zeile nach dem Laden: sie hat dieselbe Kanal-ID %1 wie Zeile %2</translation>
    </message>
    <message>
        <source>no satellite name found on position %1</source>
        <translation>Kein Satellitenname für Position %1 gefunden</translation>
    </message>
    <message>
        <source>name for sat on %1</source>
        <translation>Name des Satelliten auf %1</translation>
    </message>
    <message>
        <source>Code Rate High</source>
        <translation>Coderate hoch</translation>
    </message>
    <message>
        <source>Code Rate Low</source>
        <translation>Coderate niedrig</translation>
    </message>
    <message>
        <source>Alpha</source>
        <translation>Alpha</translation>
    </message>
    <message>
        <source>Guard Interval</source>
        <translation>Guard-Intervall</translation>
    </message>
    <message>
        <source>Modulation</source>
        <translation>Modulation</translation>
    </message>
    <message>
        <source>Stream ID</source>
        <translation>Stream-ID</translation>
    </message>
    <message>
        <source>Hierarchy</source>
        <translation>Hierarchie</translation>
    </message>
    <message>
        <source>Bandwidth</source>
        <translation>Bandbreite</translation>
    </message>
    <message>
        <source>Inversion</source>
        <translation>Inversion</translation>
    </message>
    <message>
        <source>Roll-off</source>
        <translation>Roll-off</translation>
    </message>
    <message>
        <source>Transmission</source>
        <translation>Übertragungsmodus</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Pilot</source>
        <translation>Pilot</translation>
    </message>
    <message>
        <source>T2 System ID</source>
        <translation>T2-System-ID</translation>
    </message>
    <message>
        <source>SISO/MISO</source>
        <translation>SISO/MISO</translation>
    </message>
    <message>
        <source>%1 channels added, %2 deleted, %3 kept</source>
        <translation>%1 Sender hinzugefügt, %2 gelöscht, %3 behalten</translation>
    </message>
    <message>
        <source>VDR drops the fields after the 13th</source>
        <translation>VDR verwirft die Felder nach dem 13.</translation>
    </message>
    <message>
        <source>VDR drops this timer: %1</source>
        <translation>VDR verwirft diesen Timer: %1</translation>
    </message>
    <message>
        <source>it cannot read the line</source>
        <translation>es kann die Zeile nicht lesen</translation>
    </message>
    <message>
        <source>it refuses line %1 of the list and then looks up none of its channels</source>
        <translation>es weist Zeile %1 der Liste zurück und sucht dann keinen ihrer Sender</translation>
    </message>
    <message>
        <source>channel %1 is not in the list</source>
        <translation>der Sender %1 ist nicht in der Liste</translation>
    </message>
    <message>
        <source>Could not open %1: not enough memory for the list</source>
        <translation>%1 konnte nicht geöffnet werden: nicht genug Speicher für die Liste</translation>
    </message>
    <message>
        <source>Could not write %1: not enough memory</source>
        <translation>%1 konnte nicht geschrieben werden: nicht genug Speicher</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>keine reguläre Datei</translation>
    </message>
    <message>
        <source>Could not open %1: %2</source>
        <translation>%1 konnte nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Could not read %1: %2</source>
        <translation>%1 konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>larger than %1, which no channel list reaches</source>
        <translation>größer als %1, was keine Kanalliste erreicht</translation>
    </message>
    <message>
        <source>not enough memory</source>
        <translation>nicht genug Speicher</translation>
    </message>
    <message>
        <source>The owner (%1) and the group (%2) of %3 could not be kept: %4. It now belongs to %5:%6.</source>
        <translation>Eigentümer (%1) und Gruppe (%2) von %3 konnten nicht beibehalten werden: %4. Die Datei gehört jetzt %5:%6.</translation>
    </message>
    <message>
        <source>Could not update from %1: not enough memory; the list is only partly updated</source>
        <translation>Aktualisieren von %1 nicht möglich: nicht genug Speicher; die Liste ist nur teilweise aktualisiert</translation>
    </message>
    <message>
        <source>Could not update from %1: not enough memory</source>
        <translation>Aktualisieren von %1 nicht möglich: nicht genug Speicher</translation>
    </message>
    <message>
        <source>%1 channels added, %2 deleted, %3 kept; %4 lines of the other list left out: VDR refuses them</source>
        <translation>%1 Sender hinzugefügt, %2 gelöscht, %3 behalten; %4 Zeilen der anderen Liste ausgelassen: VDR weist sie zurück</translation>
    </message>
    <message>
        <source>changed while reading</source>
        <translation>beim Lesen verändert</translation>
    </message>
    <message>
        <source>TV Channels</source>
        <translation>Fernsehsender</translation>
    </message>
    <message>
        <source>Radio Channels</source>
        <translation>Radiosender</translation>
    </message>
    <message>
        <source>Data Channels</source>
        <translation>Datendienste</translation>
    </message>
    <message>
        <source>Encrypted Channels</source>
        <translation>Verschlüsselte Sender</translation>
    </message>
    <message>
        <source>Move &apos;%1&apos;</source>
        <translation>&apos;%1&apos; verschieben</translation>
    </message>
    <message>
        <source>Move %1 nodes</source>
        <translation>%1 Einträge verschieben</translation>
    </message>
    <message>
        <source>Rename &apos;%1&apos;</source>
        <translation>&apos;%1&apos; umbenennen</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>%1 entfernen</translation>
    </message>
    <message>
        <source>Edit &apos;%1&apos;</source>
        <translation>&apos;%1&apos; bearbeiten</translation>
    </message>
    <message>
        <source>Append &apos;%1&apos;</source>
        <translation>&apos;%1&apos; anhängen</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Cut (channels only)</source>
        <translation>Ausschneiden (nur Sender)</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Paste (channels only)</source>
        <translation>Einfügen (nur Sender)</translation>
    </message>
    <message>
        <source>New Group</source>
        <translation>Neue Gruppe</translation>
    </message>
    <message>
        <source>New Channel</source>
        <translation>Neuer Sender</translation>
    </message>
    <message>
        <source>Split here</source>
        <translation>Hier teilen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Autosort</source>
        <translation>Automatisch einsortieren</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Änderung</translation>
    </message>
    <message>
        <source>Update from &apos;%1&apos;</source>
        <translation>Aktualisieren von &apos;%1&apos;</translation>
    </message>
    <message>
        <source>The list has no home to be saved to</source>
        <translation>Die Liste hat keinen Ort, an dem sie gespeichert werden kann</translation>
    </message>
    <message>
        <source>%1 does not hold the list just written to it</source>
        <translation>%1 enthält nicht die Liste, die gerade dorthin geschrieben wurde</translation>
    </message>
</context>
<context>
    <name>DeliverySystem</name>
    <message>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
</context>
<context>
    <name>DetailPages</name>
    <message>
        <source>Ignored by VDR</source>
        <translation>Von VDR übergangen</translation>
    </message>
    <message>
        <source>VDR stops reading the parameters where this text begins and ignores all of it</source>
        <translation>VDR hört dort, wo dieser Text beginnt, auf, die Parameter zu lesen, und übergeht ihn ganz</translation>
    </message>
    <message>
        <source>PID</source>
        <translation>PID</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Overview</source>
        <translation>Übersicht</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>Kurzname</translation>
    </message>
    <message>
        <source>Provider</source>
        <translation>Anbieter</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Nummer</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Encryption</source>
        <translation>Verschlüsselung</translation>
    </message>
    <message>
        <source>Teletext</source>
        <translation>Videotext</translation>
    </message>
    <message>
        <source>Dolby</source>
        <translation>Dolby</translation>
    </message>
    <message>
        <source>Multilingual</source>
        <translation>Mehrsprachig</translation>
    </message>
    <message>
        <source>Encrypted</source>
        <translation>Verschlüsselt</translation>
    </message>
    <message>
        <source>DVB-S2</source>
        <translation>DVB-S2</translation>
    </message>
    <message>
        <source>HDTV</source>
        <translation>HDTV</translation>
    </message>
    <message>
        <source>Transponder</source>
        <translation>Transponder</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Frequenz</translation>
    </message>
    <message>
        <source>Symbol Rate</source>
        <translation>Symbolrate</translation>
    </message>
    <message>
        <source>Pol</source>
        <translation>Polarisation</translation>
    </message>
    <message>
        <source>Channel ID</source>
        <translation>Kanal-ID</translation>
    </message>
    <message>
        <source>PIDs</source>
        <translation>PIDs</translation>
    </message>
    <message>
        <source>Video PID</source>
        <translation>Video-PID</translation>
    </message>
    <message>
        <source>PCR PID</source>
        <translation>PCR-PID</translation>
    </message>
    <message>
        <source>Teletext PID</source>
        <translation>Videotext-PID</translation>
    </message>
    <message>
        <source>Transport Stream ID</source>
        <translation>Transport-Stream-ID</translation>
    </message>
    <message>
        <source>Service ID</source>
        <translation>Service-ID</translation>
    </message>
    <message>
        <source>Network ID</source>
        <translation>Netzwerk-ID</translation>
    </message>
    <message>
        <source>Radio ID</source>
        <translation>Radio-ID</translation>
    </message>
    <message>
        <source>CA</source>
        <translation>CA</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>AC3</source>
        <translation>AC3</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>ja</translation>
    </message>
    <message>
        <source>Contains</source>
        <translation>Enthält</translation>
    </message>
    <message>
        <source>%1 Channels</source>
        <translation>%1 Sender</translation>
    </message>
    <message>
        <source>no</source>
        <translation>nein</translation>
    </message>
    <message>
        <source>%1 (not tuned by VDR 2.6)</source>
        <translation>%1 (von VDR 2.6 nicht abgestimmt)</translation>
    </message>
    <message>
        <source>Timers</source>
        <translation>Timer</translation>
    </message>
    <message>
        <source>no timers.conf</source>
        <translation>keine timers.conf</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>1 timer</source>
        <translation>1 Timer</translation>
    </message>
    <message>
        <source>%1 timers</source>
        <translation>%1 Timer</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>DiskChangeBar</name>
    <message>
        <source>File changed on disk</source>
        <translation>Datei auf dem Datenträger geändert</translation>
    </message>
    <message>
        <source>&amp;Reload</source>
        <translation>Neu &amp;laden</translation>
    </message>
    <message>
        <source>&amp;Overwrite</source>
        <translation>Über&amp;schreiben</translation>
    </message>
    <message>
        <source>&amp;Keep editing</source>
        <translation>&amp;Weiter bearbeiten</translation>
    </message>
    <message>
        <source>%1 was removed from the disk (probably by VDR)</source>
        <translation>%1 wurde vom Datenträger entfernt (vermutlich von VDR)</translation>
    </message>
    <message>
        <source>%1 was changed on disk (probably by VDR)</source>
        <translation>%1 wurde auf dem Datenträger geändert (vermutlich von VDR)</translation>
    </message>
</context>
<context>
    <name>EditMessages</name>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>A name, short name or provider cannot hold &quot;,&quot; or &quot;;&quot;: in the channel line they separate the name, the short name and the provider.</source>
        <translation>Name, Kurzname und Anbieter dürfen kein „,“ und kein „;“ enthalten: in der Senderzeile trennen sie Name, Kurzname und Anbieter.</translation>
    </message>
    <message>
        <source>A name cannot hold &quot;|&quot;: VDR reads it back as &quot;:&quot;. Type &quot;:&quot; instead; it is written as &quot;|&quot;, the way VDR writes it.</source>
        <translation>Ein Name darf kein „|“ enthalten: VDR liest es als „:“ zurück. Geben Sie stattdessen „:“ ein; es wird als „|“ geschrieben, so wie VDR es schreibt.</translation>
    </message>
    <message>
        <source>This group carries a number mark (&quot;@&quot; and a number): its new name must keep one, such as &quot;@100 Sport&quot;.</source>
        <translation>Diese Gruppe trägt eine Nummernmarke („@“ und eine Zahl): auch ihr neuer Name muss eine haben, etwa „@100 Sport“.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no number: this field takes decimal digits only.</source>
        <translation>„%1“ ist keine Zahl: dieses Feld nimmt nur Dezimalziffern an.</translation>
    </message>
    <message>
        <source>VDR cannot use %1 in this field: it takes numbers from %2 to %3.</source>
        <translation>VDR kann %1 in diesem Feld nicht verwenden: es nimmt Zahlen von %2 bis %3 an.</translation>
    </message>
    <message>
        <source>CA ids are hexadecimal numbers of up to 8 digits, separated by &quot;,&quot; (such as &quot;1702, 0500&quot;).</source>
        <translation>CA-IDs sind hexadezimale Zahlen mit bis zu 8 Stellen, getrennt durch „,“ (etwa „1702, 0500“).</translation>
    </message>
    <message>
        <source>A language has at most 3 characters (such as &quot;deu&quot;).</source>
        <translation>Eine Sprache hat höchstens 3 Zeichen (etwa „deu“).</translation>
    </message>
    <message>
        <source>A language cannot hold &quot;,&quot;, &quot;;&quot;, &quot;=&quot;, &quot;@&quot;, &quot;+&quot;, &quot;:&quot; or &quot;|&quot;: they separate the entries of the PID list.</source>
        <translation>Eine Sprache darf kein „,“, „;“, „=“, „@“, „+“, „:“ oder „|“ enthalten: sie trennen die Einträge der PID-Liste.</translation>
    </message>
    <message>
        <source>This line of the list is written in Latin-1 (ISO 8859-1), which cannot hold %1. Nothing was changed.</source>
        <translation>Diese Zeile der Liste ist in Latin-1 (ISO 8859-1) geschrieben, das %1 nicht darstellen kann. Es wurde nichts geändert.</translation>
    </message>
</context>
<context>
    <name>HistoryUndoStack</name>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Rückgängig: %1</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Wiederherstellen: %1</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Speichern unter ...</translation>
    </message>
    <message>
        <source>VDR &lt; 1.7</source>
        <translation>VDR &lt; 1.7</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Export as</source>
        <translation>Exportieren als</translation>
    </message>
    <message>
        <source>Tool bar</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <source>Expand all</source>
        <translation>Alle aufklappen</translation>
    </message>
    <message>
        <source>Collapse</source>
        <translation>Zuklappen</translation>
    </message>
    <message>
        <source>Channel list</source>
        <translation>Kanalliste</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <source>Counts</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>VDR channel list</source>
        <translation>VDR-Kanalliste</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>Open Channel List</source>
        <translation>Kanalliste öffnen</translation>
    </message>
    <message>
        <source>DVB2000</source>
        <translation>DVB2000</translation>
    </message>
    <message>
        <source>Kaffeine</source>
        <translation>Kaffeine</translation>
    </message>
    <message>
        <source>sendora</source>
        <translation>sendora</translation>
    </message>
    <message>
        <source>Append list ...</source>
        <translation>Liste anhängen ...</translation>
    </message>
    <message>
        <source>(new list)</source>
        <translation>(neue Liste)</translation>
    </message>
    <message>
        <source>%1 TV channels (&quot;TV&quot; is not ticked)</source>
        <translation>%1 Fernsehsender („TV“ ist nicht angekreuzt)</translation>
    </message>
    <message>
        <source>%1 radio channels (&quot;Radio&quot; is not ticked)</source>
        <translation>%1 Radiosender („Radio“ ist nicht angekreuzt)</translation>
    </message>
    <message>
        <source>%1 data channels (&quot;Data&quot; is not ticked)</source>
        <translation>%1 Datendienste („Daten“ ist nicht angekreuzt)</translation>
    </message>
    <message>
        <source>%1 encrypted channels (&quot;FTA only&quot; is ticked)</source>
        <translation>%1 verschlüsselte Sender („Nur unverschlüsselte (FTA)“ ist angekreuzt)</translation>
    </message>
    <message>
        <source>%1 of the %2 channel lines were left out:</source>
        <translation>%1 der %2 Senderzeilen wurden ausgelassen:</translation>
    </message>
    <message>
        <source>%1 of the %2 lines of %3 are no channel lines VDR can read: the file does not look like a VDR channel list.

Open it anyway?</source>
        <translation>%1 der %2 Zeilen von %3 sind keine Senderzeilen, die VDR lesen kann: die Datei sieht nicht wie eine VDR-Kanalliste aus.

Trotzdem öffnen?</translation>
    </message>
    <message>
        <source>Could not open %1: not enough memory for the list</source>
        <translation>%1 konnte nicht geöffnet werden: nicht genug Speicher für die Liste</translation>
    </message>
    <message>
        <source>%1 was changed by another program since it was opened, probably by a running VDR</source>
        <translation>%1 wurde seit dem Öffnen von einem anderen Programm geändert, wahrscheinlich von einem laufenden VDR</translation>
    </message>
    <message>
        <source>The backup %1 could not be written:
%2

Save without a backup?</source>
        <translation>Die Sicherungskopie %1 konnte nicht geschrieben werden:
%2

Ohne Sicherungskopie speichern?</translation>
    </message>
    <message>
        <source>Timers</source>
        <translation>Timer</translation>
    </message>
    <message>
        <source>The timers of this list cannot be read, so the editor cannot tell which channels they use:</source>
        <translation>Die Timer dieser Liste können nicht gelesen werden, daher kann der Editor nicht feststellen, welche Sender sie verwenden:</translation>
    </message>
    <message>
        <source>1 timer loses its channel. VDR drops it at its next start, and the recording never happens:</source>
        <translation>1 Timer verliert seinen Sender. VDR verwirft ihn beim nächsten Start, und die Aufnahme findet nie statt:</translation>
    </message>
    <message>
        <source>%1 timers lose their channel. VDR drops them at its next start, and the recordings never happen:</source>
        <translation>%1 Timer verlieren ihren Sender. VDR verwirft sie beim nächsten Start, und die Aufnahmen finden nie statt:</translation>
    </message>
    <message>
        <source>%1  %2-%3  %4</source>
        <translation>%1  %2-%3  %4</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
    <message>
        <source>Go on anyway?</source>
        <translation>Trotzdem fortfahren?</translation>
    </message>
    <message>
        <source>&amp;New list</source>
        <translation>&amp;Neue Liste</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>Find &amp;next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>Find &amp;previous</source>
        <translation>&amp;Rückwärts suchen</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber sendora</translation>
    </message>
    <message>
        <source>&amp;Clear list</source>
        <translation>&amp;Liste leeren</translation>
    </message>
    <message>
        <source>Keep a &amp;backup (.bak)</source>
        <translation>Sicherungs&amp;kopie anlegen (.bak)</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Open &amp;recent</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>&amp;Export as</source>
        <translation>&amp;Exportieren als</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>E&amp;xtras</source>
        <translation>E&amp;xtras</translation>
    </message>
    <message>
        <source>&amp;TV Channels</source>
        <translation>&amp;Fernsehsender</translation>
    </message>
    <message>
        <source>&amp;Radio Channels</source>
        <translation>&amp;Radiosender</translation>
    </message>
    <message>
        <source>&amp;Data Channels</source>
        <translation>&amp;Datendienste</translation>
    </message>
    <message>
        <source>&amp;Encrypted Channels</source>
        <translation>&amp;Verschlüsselte Sender</translation>
    </message>
    <message>
        <source>&amp;Source</source>
        <translation>&amp;Quelle</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Open a channels.conf with File &gt; Open, or drop one here</source>
        <translation>Öffnen Sie eine channels.conf mit Datei &gt; Öffnen, oder ziehen Sie eine hierher</translation>
    </message>
    <message>
        <source>unsaved changes</source>
        <translation>ungespeicherte Änderungen</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>%1[*] — sendora</source>
        <translation>%1[*] — sendora</translation>
    </message>
    <message>
        <source>Save the changes to %1?</source>
        <translation>Änderungen an %1 speichern?</translation>
    </message>
    <message>
        <source>Open file (sorted)</source>
        <translation>Datei öffnen (sortiert)</translation>
    </message>
    <message>
        <source>%1 selected</source>
        <translation>%1 ausgewählt</translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation>Ö&amp;ffnen…</translation>
    </message>
    <message>
        <source>A&amp;ppend list…</source>
        <translation>Liste &amp;anhängen…</translation>
    </message>
    <message>
        <source>Save &amp;as…</source>
        <translation>Speichern &amp;unter…</translation>
    </message>
    <message>
        <source>&amp;VDR &lt; 1.7…</source>
        <translation>&amp;VDR &lt; 1.7…</translation>
    </message>
    <message>
        <source>&amp;DVB 2000…</source>
        <translation>&amp;DVB 2000…</translation>
    </message>
    <message>
        <source>&amp;Kaffeine &lt; 1.0…</source>
        <translation>&amp;Kaffeine &lt; 1.0…</translation>
    </message>
    <message>
        <source>Open file (sor&amp;ted)…</source>
        <translation>Datei öffnen (sor&amp;tiert)…</translation>
    </message>
    <message>
        <source>Re&amp;load</source>
        <translation>Neu &amp;laden</translation>
    </message>
    <message>
        <source>&amp;Search…</source>
        <translation>&amp;Suchen…</translation>
    </message>
    <message>
        <source>&amp;Update from…</source>
        <translation>&amp;Aktualisieren von…</translation>
    </message>
    <message>
        <source>About &amp;Qt</source>
        <translation>Über &amp;Qt</translation>
    </message>
    <message>
        <source>&amp;Report a bug…</source>
        <translation>&amp;Fehler melden…</translation>
    </message>
    <message>
        <source>Check for &amp;VDR…</source>
        <translation>Prüfung für &amp;VDR…</translation>
    </message>
    <message>
        <source>Report a bug</source>
        <translation>Fehler melden</translation>
    </message>
    <message>
        <source>Please report bugs, with the version (%1) and what you did, at
%2</source>
        <translation>Bitte melden Sie Fehler mit der Version (%1) und dem, was Sie getan haben, unter
%2</translation>
    </message>
    <message>
        <source>&amp;Info</source>
        <translation>&amp;Info</translation>
    </message>
    <message>
        <source>Ex&amp;pert</source>
        <translation>Ex&amp;perte</translation>
    </message>
    <message>
        <source>T&amp;winview</source>
        <translation>Doppel&amp;ansicht</translation>
    </message>
    <message>
        <source>Not modified</source>
        <translation>Nicht geändert</translation>
    </message>
    <message>
        <source>Reload %1 from the disk?

The changes made here since it was last saved are lost.</source>
        <translation>%1 neu vom Datenträger laden?

Die Änderungen seit dem letzten Speichern gehen verloren.</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Neu laden</translation>
    </message>
    <message>
        <source>&amp;Reload</source>
        <translation>Neu &amp;laden</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>&amp;Overwrite</source>
        <translation>Über&amp;schreiben</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Co&amp;mpare with…</source>
        <translation>Verglei&amp;chen mit…</translation>
    </message>
    <message>
        <source>Compare with</source>
        <translation>Vergleichen mit</translation>
    </message>
    <message>
        <source>Compare the list with:</source>
        <translation>Die Liste vergleichen mit:</translation>
    </message>
    <message>
        <source>A &amp;file…</source>
        <translation>Einer &amp;Datei…</translation>
    </message>
    <message>
        <source>The &amp;backup %1</source>
        <translation>Der &amp;Sicherung %1</translation>
    </message>
    <message>
        <source>Could not compare with %1: not enough memory</source>
        <translation>Vergleich mit %1 nicht möglich: nicht genug Speicher</translation>
    </message>
    <message>
        <source>What VDR changes in the file cannot be shown later: %1</source>
        <translation>Was VDR in der Datei ändert, kann später nicht gezeigt werden: %1</translation>
    </message>
    <message>
        <source>%1 was changed by another program since it was saved here, probably by a running VDR (it appends the channels it finds at the end).

Show what changed?</source>
        <translation>%1 wurde seit dem Speichern hier von einem anderen Programm geändert, vermutlich von einem laufenden VDR (er hängt gefundene Kanäle am Ende an).

Die Änderungen zeigen?</translation>
    </message>
    <message>
        <source>What VDR changed</source>
        <translation>Was VDR geändert hat</translation>
    </message>
    <message>
        <source>&amp;Show the changes</source>
        <translation>Änderungen &amp;zeigen</translation>
    </message>
    <message>
        <source>&amp;Not now</source>
        <translation>&amp;Nicht jetzt</translation>
    </message>
    <message>
        <source>%1 as last saved</source>
        <translation>%1 wie zuletzt gespeichert</translation>
    </message>
    <message>
        <source>Open from &amp;VDR…</source>
        <translation>Von &amp;VDR öffnen…</translation>
    </message>
    <message>
        <source>Read the channel list of a running VDR over SVDRP</source>
        <translation>Die Kanalliste eines laufenden VDR über SVDRP lesen</translation>
    </message>
    <message>
        <source>&amp;Apply to VDR</source>
        <translation>An VDR &amp;übertragen</translation>
    </message>
    <message>
        <source>Apply to VDR</source>
        <translation>An VDR übertragen</translation>
    </message>
    <message>
        <source>VDR %1</source>
        <translation>VDR %1</translation>
    </message>
    <message>
        <source>Open from VDR</source>
        <translation>Von VDR öffnen</translation>
    </message>
    <message>
        <source>Reading the list of VDR %1…</source>
        <translation>Die Liste von VDR %1 wird gelesen…</translation>
    </message>
    <message>
        <source>Could not read the list of VDR %1:
%2</source>
        <translation>Die Liste von VDR %1 konnte nicht gelesen werden:
%2</translation>
    </message>
    <message>
        <source>Could not open the list of VDR %1: not enough memory for the list</source>
        <translation>Die Liste von VDR %1 konnte nicht geöffnet werden: nicht genug Speicher für die Liste</translation>
    </message>
    <message>
        <source>Read the list of VDR %1 again?

The changes made here since it was last read or applied are lost.</source>
        <translation>Die Liste von VDR %1 neu lesen?

Die Änderungen seit dem letzten Lesen oder Übertragen gehen verloren.</translation>
    </message>
    <message>
        <source>added: %1</source>
        <translation>hinzugefügt: %1</translation>
    </message>
    <message>
        <source>deleted: %1</source>
        <translation>gelöscht: %1</translation>
    </message>
    <message>
        <source>changed: %1 (%2)</source>
        <translation>geändert: %1 (%2)</translation>
    </message>
    <message>
        <source>moved: %1</source>
        <translation>verschoben: %1</translation>
    </message>
    <message>
        <source>group added: %1</source>
        <translation>Gruppe hinzugefügt: %1</translation>
    </message>
    <message>
        <source>group deleted: %1</source>
        <translation>Gruppe gelöscht: %1</translation>
    </message>
    <message>
        <source>VDR&apos;s list was changed since it was read here (by VDR&apos;s own channel updates or another client):</source>
        <translation>Die Liste von VDR wurde geändert, seit sie hier gelesen wurde (durch VDRs eigene Senderaktualisierung oder einen anderen Client):</translation>
    </message>
    <message>
        <source>Apply your changes on top of VDR&apos;s list as it is now (by channel ID), or cancel and send nothing?</source>
        <translation>Ihre Änderungen auf die jetzige Liste von VDR übertragen (nach Kanal-ID), oder abbrechen und nichts senden?</translation>
    </message>
    <message>
        <source>Apply &amp;on top</source>
        <translation>&amp;Darauf übertragen</translation>
    </message>
    <message>
        <source>Could not read the list of VDR %1, so nothing was sent:
%2</source>
        <translation>Die Liste von VDR %1 konnte nicht gelesen werden, daher wurde nichts gesendet:
%2</translation>
    </message>
    <message>
        <source>These changes cannot be made over SVDRP, so nothing was sent to VDR %1:</source>
        <translation>Diese Änderungen sind über SVDRP nicht möglich, daher wurde nichts an VDR %1 gesendet:</translation>
    </message>
    <message>
        <source>A channels.conf takes effect only while VDR is stopped: stop VDR, save the list as its channels.conf and start VDR again.</source>
        <translation>Eine channels.conf wirkt nur, während VDR angehalten ist: VDR anhalten, die Liste als seine channels.conf speichern und VDR wieder starten.</translation>
    </message>
    <message>
        <source>Save to a &amp;file instead…</source>
        <translation>Stattdessen in eine &amp;Datei speichern…</translation>
    </message>
    <message>
        <source>Applying %1 commands to VDR %2…</source>
        <translation>%1 Befehle werden an VDR %2 gesendet…</translation>
    </message>
    <message>
        <source>%1 of %2 commands were applied.</source>
        <translation>%1 von %2 Befehlen wurden ausgeführt.</translation>
    </message>
    <message>
        <source>Applied to VDR %1: %2</source>
        <translation>An VDR %1 übertragen: %2</translation>
    </message>
    <message>
        <source>The connection to VDR %1 failed: %2</source>
        <translation>Die Verbindung zu VDR %1 ist fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>VDR %1 refused the command %2.</source>
        <translation>VDR %1 hat den Befehl %2 abgelehnt.</translation>
    </message>
    <message>
        <source>Stopped on request.</source>
        <translation>Auf Wunsch angehalten.</translation>
    </message>
    <message>
        <source>The list could not be read back: %1</source>
        <translation>Die Liste konnte nicht zurückgelesen werden: %1</translation>
    </message>
    <message>
        <source>VDR&apos;s list now differs from this one:</source>
        <translation>Die Liste von VDR weicht jetzt von dieser ab:</translation>
    </message>
    <message>
        <source>Your edits are kept: &quot;Apply to VDR&quot; again sends what is still missing.</source>
        <translation>Ihre Änderungen bleiben erhalten: „An VDR übertragen“ sendet erneut, was noch fehlt.</translation>
    </message>
    <message>
        <source>Compare with running V&amp;DR…</source>
        <translation>Mit laufendem VDR ver&amp;gleichen…</translation>
    </message>
    <message>
        <source>Compare with VDR</source>
        <translation>Mit VDR vergleichen</translation>
    </message>
</context>
<context>
    <name>OpenVdrDialog</name>
    <message>
        <source>Open from VDR</source>
        <translation>Von VDR öffnen</translation>
    </message>
    <message>
        <source>SVDRP has no encryption and no login: use it on a trusted network only, or through an SSH tunnel (ssh -L 6419:localhost:6419 recorder, then host localhost).</source>
        <translation>SVDRP hat keine Verschlüsselung und keine Anmeldung: nur in einem vertrauenswürdigen Netz verwenden oder durch einen SSH-Tunnel (ssh -L 6419:localhost:6419 recorder, dann Host localhost).</translation>
    </message>
    <message>
        <source>&amp;Host:</source>
        <translation>&amp;Host:</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>&amp;Port:</translation>
    </message>
    <message>
        <source>Name the host VDR runs on.</source>
        <translation>Geben Sie den Host an, auf dem VDR läuft.</translation>
    </message>
</context>
<context>
    <name>ParamChoice</name>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>auto</source>
        <translation>auto</translation>
    </message>
    <message>
        <source>off</source>
        <translation>aus</translation>
    </message>
    <message>
        <source>on</source>
        <translation>ein</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertikal</translation>
    </message>
    <message>
        <source>Left Circular</source>
        <translation>Zirkular links</translation>
    </message>
    <message>
        <source>Right Circular</source>
        <translation>Zirkular rechts</translation>
    </message>
    <message>
        <source>IPTV</source>
        <translation>IPTV</translation>
    </message>
</context>
<context>
    <name>Positions</name>
    <message>
        <source>Cable</source>
        <translation>Kabel</translation>
    </message>
    <message>
        <source>Terrestrial</source>
        <translation>Terrestrisch</translation>
    </message>
</context>
<context>
    <name>RemoveMenu</name>
    <message>
        <source>&amp;TV Channels</source>
        <translation>&amp;Fernsehsender</translation>
    </message>
    <message>
        <source>&amp;Radio Channels</source>
        <translation>&amp;Radiosender</translation>
    </message>
    <message>
        <source>&amp;Data Channels</source>
        <translation>&amp;Datendienste</translation>
    </message>
    <message>
        <source>&amp;Encrypted Channels</source>
        <translation>&amp;Verschlüsselte Sender</translation>
    </message>
    <message>
        <source>&amp;Source</source>
        <translation>&amp;Quelle</translation>
    </message>
</context>
<context>
    <name>SearchDialog</name>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>in</source>
        <translation>in</translation>
    </message>
    <message>
        <source>Match</source>
        <translation>Vergleich</translation>
    </message>
    <message>
        <source>Start Point</source>
        <translation>Startpunkt</translation>
    </message>
    <message>
        <source>No (other) entries ...</source>
        <translation>Keine (weiteren) Einträge ...</translation>
    </message>
    <message>
        <source>Found at %1 (Channel %2) - Search again?</source>
        <translation>Gefunden an Stelle %1 (Sender %2) – weitersuchen?</translation>
    </message>
    <message>
        <source>Searching ...</source>
        <translation>Suche ...</translation>
    </message>
    <message>
        <source>Search &amp;for:</source>
        <translation>Suchen &amp;nach:</translation>
    </message>
    <message>
        <source>&amp;Name</source>
        <translation>Na&amp;me</translation>
    </message>
    <message>
        <source>S&amp;hort</source>
        <translation>&amp;Kurzname</translation>
    </message>
    <message>
        <source>&amp;Provider</source>
        <translation>Anb&amp;ieter</translation>
    </message>
    <message>
        <source>&amp;Source</source>
        <translation>&amp;Quelle</translation>
    </message>
    <message>
        <source>F&amp;requency</source>
        <translation>&amp;Frequenz</translation>
    </message>
    <message>
        <source>S&amp;ymbol Rate</source>
        <translation>S&amp;ymbolrate</translation>
    </message>
    <message>
        <source>Ser&amp;vice ID</source>
        <translation>Ser&amp;vice-ID</translation>
    </message>
    <message>
        <source>Net&amp;work ID</source>
        <translation>Net&amp;zwerk-ID</translation>
    </message>
    <message>
        <source>&amp;Transport Stream</source>
        <translation>&amp;Transport-Stream</translation>
    </message>
    <message>
        <source>Ra&amp;dio ID</source>
        <translation>Ra&amp;dio-ID</translation>
    </message>
    <message>
        <source>Channe&amp;l ID</source>
        <translation>Kana&amp;l-ID</translation>
    </message>
    <message>
        <source>&amp;Exact Match</source>
        <translation>&amp;Genaue Übereinstimmung</translation>
    </message>
    <message>
        <source>P&amp;art</source>
        <translation>T&amp;eil</translation>
    </message>
    <message>
        <source>Part (case sens&amp;itive)</source>
        <translation>Teil (Groß-/Klein&amp;schreibung beachten)</translation>
    </message>
    <message>
        <source>&amp;Beginning</source>
        <translation>&amp;Beginn</translation>
    </message>
    <message>
        <source>C&amp;urrent channel</source>
        <translation>Akt&amp;ueller Sender</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>SortedOpenDialog</name>
    <message>
        <source>Sort by ...</source>
        <translation>Sortieren nach ...</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Group by</source>
        <translation>Gruppieren nach</translation>
    </message>
    <message>
        <source>(e.g. ****** TV S19.2E ******)</source>
        <translation>(z. B. ****** TV S19.2E ******)</translation>
    </message>
    <message>
        <source>Sorting</source>
        <translation>Sortierung</translation>
    </message>
    <message>
        <source>&amp;TV</source>
        <translation>&amp;TV</translation>
    </message>
    <message>
        <source>&amp;Radio</source>
        <translation>&amp;Radio</translation>
    </message>
    <message>
        <source>&amp;Data</source>
        <translation>&amp;Daten</translation>
    </message>
    <message>
        <source>FT&amp;A only</source>
        <translation>Nur &amp;unverschlüsselte (FTA)</translation>
    </message>
    <message>
        <source>Sate&amp;llite</source>
        <translation>Sate&amp;llit</translation>
    </message>
    <message>
        <source>T&amp;ype</source>
        <translation>T&amp;yp</translation>
    </message>
    <message>
        <source>&amp;Provider</source>
        <translation>Anb&amp;ieter</translation>
    </message>
    <message>
        <source>&amp;Frequency</source>
        <translation>&amp;Frequenz</translation>
    </message>
    <message>
        <source>add &amp;group separators</source>
        <translation>&amp;Gruppentrenner einfügen</translation>
    </message>
    <message>
        <source>&amp;sort</source>
        <translation>&amp;sortieren</translation>
    </message>
    <message>
        <source>do&amp;n&apos;t sort</source>
        <translation>&amp;nicht sortieren</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>TreeContextMenu</name>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>Cut (c&amp;hannels only)</source>
        <translation>Ausschneiden (nur Sen&amp;der)</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>Paste (ch&amp;annels only)</source>
        <translation>Einfügen (n&amp;ur Sender)</translation>
    </message>
    <message>
        <source>Aut&amp;osort</source>
        <translation>Aut&amp;omatisch einsortieren</translation>
    </message>
    <message>
        <source>New &amp;Group</source>
        <translation>Neue &amp;Gruppe</translation>
    </message>
    <message>
        <source>&amp;Split here</source>
        <translation>Hier &amp;teilen</translation>
    </message>
    <message>
        <source>&amp;New Channel</source>
        <translation>&amp;Neuer Sender</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Uni&amp;que Channel?</source>
        <translation>Sender e&amp;indeutig?</translation>
    </message>
</context>
<context>
    <name>TwinView</name>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Frequenz</translation>
    </message>
    <message>
        <source>Provider</source>
        <translation>Anbieter</translation>
    </message>
    <message>
        <source>Twinview</source>
        <translation>Doppelansicht</translation>
    </message>
    <message>
        <source>Twin view</source>
        <translation>Doppelansicht</translation>
    </message>
    <message>
        <source>Provider:</source>
        <translation>Anbieter:</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>Quelle:</translation>
    </message>
    <message>
        <source>Position:</source>
        <translation>Position:</translation>
    </message>
    <message>
        <source>Polarisation:</source>
        <translation>Polarisation:</translation>
    </message>
    <message>
        <source>Frequency:</source>
        <translation>Frequenz:</translation>
    </message>
    <message>
        <source>Symbol rate:</source>
        <translation>Symbolrate:</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Sort by:</source>
        <translation>Sortieren nach:</translation>
    </message>
</context>
<context>
    <name>UpdateDialog</name>
    <message>
        <source>Update Options</source>
        <translation>Aktualisierungsoptionen</translation>
    </message>
    <message>
        <source>Import Types</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Pay TV</source>
        <translation>Pay-TV</translation>
    </message>
    <message>
        <source>Update from ...</source>
        <translation>Aktualisieren von ...</translation>
    </message>
    <message>
        <source>&amp;TV</source>
        <translation>&amp;TV</translation>
    </message>
    <message>
        <source>&amp;Radio</source>
        <translation>&amp;Radio</translation>
    </message>
    <message>
        <source>Ot&amp;her</source>
        <translation>A&amp;ndere</translation>
    </message>
    <message>
        <source>&amp;Free TV only</source>
        <translation>Nur &amp;Free-TV</translation>
    </message>
    <message>
        <source>Free and &amp;Pay TV</source>
        <translation>Free- und &amp;Pay-TV</translation>
    </message>
    <message>
        <source>&amp;delete old channels</source>
        <translation>alte Sender &amp;löschen</translation>
    </message>
    <message>
        <source>&amp;write log</source>
        <translation>Protokoll &amp;schreiben</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>%1 new channels were left out:</source>
        <translation>%1 neue Sender wurden ausgelassen:</translation>
    </message>
    <message>
        <source>%1 TV channels (&quot;TV&quot; is not ticked)</source>
        <translation>%1 Fernsehsender („TV“ ist nicht angekreuzt)</translation>
    </message>
    <message>
        <source>%1 radio channels (&quot;Radio&quot; is not ticked)</source>
        <translation>%1 Radiosender („Radio“ ist nicht angekreuzt)</translation>
    </message>
    <message>
        <source>%1 data channels (&quot;Other&quot; is not ticked)</source>
        <translation>%1 Datendienste („Andere“ ist nicht angekreuzt)</translation>
    </message>
    <message>
        <source>%1 encrypted channels (&quot;Free TV only&quot; is chosen)</source>
        <translation>%1 verschlüsselte Sender („Nur Free-TV“ ist gewählt)</translation>
    </message>
</context>
<context>
    <name>UpdatePreviewDialog</name>
    <message>
        <source>Update Preview</source>
        <translation>Vorschau der Aktualisierung</translation>
    </message>
    <message>
        <source>What the update from %1 does. Untick what it should leave alone:</source>
        <translation>Was die Aktualisierung aus %1 ändert. Entfernen Sie das Häkchen bei allem, was bleiben soll, wie es ist:</translation>
    </message>
    <message>
        <source>Select &amp;all</source>
        <translation>A&amp;lle auswählen</translation>
    </message>
    <message>
        <source>Select &amp;none</source>
        <translation>&amp;Keine auswählen</translation>
    </message>
    <message>
        <source>OK applies: %1 channels added, %2 deleted, %3 kept</source>
        <translation>OK übernimmt: %1 Sender hinzugefügt, %2 gelöscht, %3 behalten</translation>
    </message>
    <message>
        <source>No timer loses its channel.</source>
        <translation>Kein Timer verliert seinen Sender.</translation>
    </message>
    <message>
        <source>1 timer loses its channel. VDR drops it at its next start, and the recording never happens:</source>
        <translation>1 Timer verliert seinen Sender. VDR verwirft ihn beim nächsten Start, und die Aufnahme findet nie statt:</translation>
    </message>
    <message>
        <source>%1 timers lose their channel. VDR drops them at its next start, and the recordings never happen:</source>
        <translation>%1 Timer verlieren ihren Sender. VDR verwirft sie beim nächsten Start, und die Aufnahmen finden nie statt:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>UpdatePreviewModel</name>
    <message>
        <source>Add: %1 of %2 channels</source>
        <translation>Hinzufügen: %1 von %2 Sendern</translation>
    </message>
    <message>
        <source>Delete: %1 of %2 channels</source>
        <translation>Löschen: %1 von %2 Sendern</translation>
    </message>
    <message>
        <source>Keep: %1 channels</source>
        <translation>Behalten: %1 Sender</translation>
    </message>
    <message>
        <source>(a new group at the end)</source>
        <translation>(eine neue Gruppe am Ende)</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Sender</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
</context>
<context>
    <name>VdrCheckDialog</name>
    <message>
        <source>refuse the line</source>
        <translation>die Zeile zurückweisen</translation>
    </message>
    <message>
        <source>delete the line</source>
        <translation>die Zeile löschen</translation>
    </message>
    <message>
        <source>change the line</source>
        <translation>die Zeile ändern</translation>
    </message>
    <message>
        <source>not tune it as given</source>
        <translation>ihn nicht wie angegeben abstimmen</translation>
    </message>
    <message>
        <source>VDR 2.6 reads every line of this list as it would be written.</source>
        <translation>VDR 2.6 liest jede Zeile dieser Liste so, wie sie geschrieben würde.</translation>
    </message>
    <message>
        <source>refuse 1 line</source>
        <translation>1 Zeile zurückweisen</translation>
    </message>
    <message>
        <source>refuse %1 lines</source>
        <translation>%1 Zeilen zurückweisen</translation>
    </message>
    <message>
        <source>delete 1 line</source>
        <translation>1 Zeile löschen</translation>
    </message>
    <message>
        <source>delete %1 lines</source>
        <translation>%1 Zeilen löschen</translation>
    </message>
    <message>
        <source>change 1 line</source>
        <translation>1 Zeile ändern</translation>
    </message>
    <message>
        <source>change %1 lines</source>
        <translation>%1 Zeilen ändern</translation>
    </message>
    <message>
        <source>not tune 1 channel as given</source>
        <translation>1 Sender nicht wie angegeben abstimmen</translation>
    </message>
    <message>
        <source>not tune %1 channels as given</source>
        <translation>%1 Sender nicht wie angegeben abstimmen</translation>
    </message>
    <message>
        <source> and </source>
        <translation> und </translation>
    </message>
    <message>
        <source>VDR 2.6 will %1.</source>
        <translation>VDR 2.6 wird %1.</translation>
    </message>
    <message>
        <source> While a line it refuses is in the file, VDR uses no channel of this list.</source>
        <translation> Solange eine Zeile, die VDR zurückweist, in der Datei steht, verwendet VDR keinen Sender dieser Liste.</translation>
    </message>
    <message>
        <source>Check for VDR</source>
        <translation>Prüfung für VDR</translation>
    </message>
    <message>
        <source>Save the list anyway?</source>
        <translation>Die Liste trotzdem speichern?</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Zeile</translation>
    </message>
    <message>
        <source>Channel or group</source>
        <translation>Sender oder Gruppe</translation>
    </message>
    <message>
        <source>VDR will</source>
        <translation>VDR wird</translation>
    </message>
    <message>
        <source>Why</source>
        <translation>Warum</translation>
    </message>
    <message>
        <source>drop the timer</source>
        <translation>den Timer verwerfen</translation>
    </message>
    <message>
        <source>drop 1 timer</source>
        <translation>1 Timer verwerfen</translation>
    </message>
    <message>
        <source>drop %1 timers</source>
        <translation>%1 Timer verwerfen</translation>
    </message>
    <message>
        <source>Timer %1</source>
        <translation>Timer %1</translation>
    </message>
    <message>
        <source>&amp;Save anyway</source>
        <translation>&amp;Trotzdem speichern</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
</context>
<context>
    <name>WidgetPrompts</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Verwerfen</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Edits the channel lists (channels.conf) of VDR.</source>
        <translation>Bearbeitet die Kanallisten (channels.conf) von VDR.</translation>
    </message>
    <message>
        <source>files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Channel lists to open; several are appended in the order given.</source>
        <translation>Zu öffnende Kanallisten; mehrere werden in der angegebenen Reihenfolge angehängt.</translation>
    </message>
    <message>
        <source>[FILE...]</source>
        <translation>[DATEI...]</translation>
    </message>
</context>
</TS>

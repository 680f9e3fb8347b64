/*
 * Supplies the vocabulary for generated names as one table with a row per main program category. A
 * caller passes a category number and gets a reference to its row, then draws words from the lists
 * by random index. Because words are chosen by index, the order and number of words are part of
 * the generated data: adding, removing or moving one changes names, and through repeated name
 * draws it can also shift the random values that follow.
 */
#pragma once

#include <string>
#include <vector>

// Words the factory names are made of, per main program category (1-20).
namespace factory
{
// One row of the table. A program name is an adjective, a blank and a noun, so the two list sizes
// multiply: category 3 has 10 x 6 = 60 pairs for 51 programs, category 1 has 18 x 6 = 108. With
// few pairs to spare, NameBook::fresh is more likely to run out of attempts and fall back on
// numerals.
struct CategoryWords
{
    // Must not be empty, nor may the nouns: Random::pick reads element 0 even of an empty list.
    // Words should stay printable ASCII, since padName drops other characters.
    std::vector<std::string> adjectives;
    // Names are cut at 20 characters, so long pairs lose their end: "Living Room" with "Baby
    // Grand" becomes "Living Room Baby Gra".
    std::vector<std::string> nouns;
    std::vector<std::string> sources; // what the key maps of the category sample
};

// The reference points into a table that lives until the program ends, so callers may keep it
// without copying.
inline const CategoryWords& categoryWords(int category)
{
    // Built once, on the first call. The position in the list is the category number less one, so
    // a row inserted in the middle would move the words of all categories behind it. The braces of
    // a row follow the member order of CategoryWords: adjectives, nouns, sources.
    static const std::vector<CategoryWords> words = {
        {{"Concert", "Studio", "Bright", "Warm", "Mellow", "Stage", "Ballad", "Jazz", "Rock", "Dark",
          "Classic", "Felt", "Hall", "Velvet", "Pop", "Soft", "Living Room", "Cathedral"},
         {"Grand", "Piano", "Keys", "Baby Grand", "Upright", "Ivories"},
         {"Grand Piano", "Upright Piano", "Piano Soft", "Piano Hard", "Piano Pedal"}},
        {{"Tine", "Bell", "Suitcase", "Dyno", "Mellow", "Soul", "Funky", "Phase", "Chorus", "Crystal",
          "Tremolo", "Sparkle", "Warm", "Smoky"},
         {"EP", "Rhodes", "Wurly", "Stage EP", "Tines", "Reed EP"},
         {"Tine EP", "Reed EP", "EP Bark", "EP Soft"}},
        {{"Funky", "Bright", "Baroque", "Wah", "Muted", "Stage", "Court", "Royal", "Plucked", "Glass"},
         {"Clav", "Harpsichord", "Celeste", "Spinet", "Virginal", "Clavinet"},
         {"Clavinet", "Harpsichord", "Celeste", "Spinet"}},
        {{"Gospel", "Full", "Jazz", "Rock", "Percussive", "Soft", "Church", "Theatre", "Combo", "Swirling",
          "Cathedral", "Smoky", "Blues"},
         {"Organ", "Drawbars", "Tonewheel", "Pipes", "Farsifa", "Vox Organ"},
         {"Tonewheel", "Combo Organ", "Pipe Organ", "Reed Organ"}},
        {{"Saw", "Square", "Sync", "Mono", "Screaming", "Glide", "Retro", "Solar", "Acid", "Hyper", "Sine",
          "Fat", "Whistle", "Laser"},
         {"Lead", "Solo", "Lead Synth", "Mini Lead", "Hook", "Wail"},
         {"Saw Wave", "Square Wave", "Pulse Wave", "Sync Wave"}},
        {{"Warm", "Glass", "Dark", "Evolving", "Silk", "Cloud", "Frozen", "Ocean", "Aurora", "Analog",
          "Choir", "Space", "Dream", "Slow"},
         {"Pad", "Swell", "Strings Pad", "Atmosphere", "Haze", "Wash"},
         {"Pad Wave", "Vox Pad", "Bell Pad", "Noise Pad"}},
        {{"Poly", "Brass", "Pluck", "Stab", "Arp", "Resonant", "Vintage", "Digital", "Wave", "PWM", "Bell",
          "Sweep", "Trance", "House"},
         {"Synth", "Poly", "Stabs", "Keys", "Plucks", "Comp"},
         {"Poly Synth", "Digital Wave", "PWM Wave", "Synth Bell"}},
        {{"Deep", "Acid", "Sub", "Rubber", "Moog", "Wobble", "Pluck", "Reese", "Funky", "Analog", "Fat",
          "Saw", "Square", "Dub"},
         {"Bass", "Synth Bass", "SubBass", "Low End", "Bassline", "Mono Bass"},
         {"Synth Bass", "Sub Sine", "Saw Bass", "Pluck Bass"}},
        {{"Lush", "Chamber", "Full", "Slow", "Pizzicato", "Tremolo", "Marcato", "Legato", "Warm", "Solo",
          "Cinema", "Octave", "Bright", "Soft"},
         {"Strings", "Violins", "Cellos", "Ensemble", "Section", "Orchestra"},
         {"Violin", "Viola", "Cello", "Contrabass", "String Section"}},
        {{"Big", "Punchy", "Soft", "Stab", "Funk", "Fanfare", "Muted", "Bright", "Mellow", "Swell", "Section",
          "Film", "Horn"},
         {"Brass", "Trumpets", "Horns", "Trombones", "Section", "Brass Hits"},
         {"Trumpet", "Trombone", "French Horn", "Tuba", "Brass Section"}},
        {{"Breathy", "Jazz", "Alto", "Tenor", "Soft", "Bamboo", "Pan", "Celtic", "Solo", "Airy", "Velvet",
          "Bright"},
         {"Flute", "Sax", "Clarinet", "Oboe", "Pan Flute", "Recorder"},
         {"Flute", "Saxophone", "Clarinet", "Oboe", "Bassoon"}},
        {{"Tutti", "Epic", "Big Band", "Orchestral", "Film", "Hybrid", "Symphonic", "Layered", "Grand",
          "Mixed", "Soft", "Heroic"},
         {"Ensemble", "Tutti", "Orchestra", "Band", "Stack", "Layers"},
         {"Orchestra Hit", "Tutti", "Ensemble Mix"}},
        {{"Nylon", "Steel", "Clean", "Jazz", "Muted", "Strummed", "Twelve Str", "Crunch", "Funk", "Chorus",
          "Overdrive", "Slide"},
         {"Guitar", "Acoustic", "Strat", "Electric", "Strum", "Picking"},
         {"Nylon Guitar", "Steel Guitar", "Clean Guitar", "Muted Guitar"}},
        {{"Upright", "Fretless", "Finger", "Picked", "Slap", "Jazz", "Round", "Warm", "Motown", "Rock",
          "Studio", "Muted"},
         {"Bass", "Acoustic Bass", "E-Bass", "Bass Guitar", "Double Bass", "Low Bass"},
         {"Upright Bass", "Finger Bass", "Pick Bass", "Slap Bass"}},
        {{"Rock", "Jazz", "House", "Funk", "Vintage", "Studio", "Room", "Big", "Dry", "Electro", "Hip Hop",
          "Brush", "Techno", "Power"},
         {"Kit", "Drums", "Drum Kit", "Beats", "Set", "Breaks"},
         {"Kick", "Snare", "HiHat", "Toms", "Cymbals"}},
        {{"Latin", "Afro", "World", "Hand", "Orchestral", "Ethnic", "Tribal", "Dry", "Shaker", "Conga",
          "Tabla", "Loop"},
         {"Perc", "Percussion", "Hands", "Timpani", "Shakers", "Congas"},
         {"Congas", "Bongos", "Timpani", "Shaker", "Tambourine"}},
        {{"Angel", "Gospel", "Dark", "Boys", "Chamber", "Pop", "Whisper", "Ooh", "Aah", "Heaven", "Monk",
          "Airy"},
         {"Choir", "Voices", "Vox", "Chorus", "Singers", "Humming"},
         {"Choir Aah", "Choir Ooh", "Solo Vox", "Breath Vox"}},
        {{"Soft", "Bright", "Wooden", "Jazz", "Music Box", "Tubular", "Gamelan", "Crystal", "Glass", "Toy",
          "Hard", "Motor"},
         {"Vibes", "Marimba", "Xylophone", "Bells", "Glockenspiel", "Kalimba"},
         {"Vibraphone", "Marimba", "Xylophone", "Glockenspiel", "Tubular Bell"}},
        {{"Piano", "String", "Bell", "Pad", "Brass", "Choir", "Guitar", "Organ", "Flute", "Synth", "Mallet",
          "Harp"},
         {"Layer", "Split", "Blend", "Combo", "Mix", "Stack"},
         {"Hybrid Wave", "Layer Wave", "Mix Wave"}},
        {{"Rain", "Wind", "Thunder", "Sci Fi", "Laser", "Noise", "Vinyl", "Bird", "Ocean", "Scratch", "Alarm",
          "Glitch"},
         {"FX", "Sweep", "Hit", "Texture", "Noise", "Drone"},
         {"Noise", "FX Hit", "Sweep Wave", "Texture"}},
    };
    // Category 1 reads index 0 and category 20 index 19. A number outside 1 to 20, such as 0 or
    // 21, also gets index 19, the last row, instead of reading past the table.
    return words[static_cast<size_t>(category >= 1 && category <= 20 ? category - 1 : 19)];
}
} // namespace factory

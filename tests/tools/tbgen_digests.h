// MD5 digests of the three- and four-man DTM table files as the generator
// made them before it was sped up: the files it makes must stay these,
// byte for byte.
#pragma once

#include <map>
#include <string>

namespace tbgen::test {

inline const std::map<std::string, std::string>& DtmDigests() {
  // std::map keeps its keys sorted, so iterating it gives the file names in byte order, the same
  // order the literal lists them. kbk.nbb and knk.nbb carry the same digest, so those two files
  // must be byte for byte identical.
  static const std::map<std::string, std::string> d = {
      {"kbbk.nbb", "1cbec2a73fe82cb82ccd0db32fd1a750"},
      {"kbbk.nbw", "9b328b9c3ecb98fca904e9dcba91d1fa"},
      {"kbk.nbb", "677e2576de3d0af6aedbcc965df5d4d2"},
      {"kbk.nbw", "cfbf5e26ccaa06a6113ed2279a8f8573"},
      {"kbkb.nbw", "d1fc4f697af0b6f509d15ebb8f2721e2"},
      {"kbkn.nbb", "f55536ef803458d1fb360d2f483fbb3c"},
      {"kbkn.nbw", "fee0e89bd04cb4aebf0d57e4c8bd6ed5"},
      {"kbkp.nbb", "2c65b6f3a8ed662eeeddfc957bca0a49"},
      {"kbkp.nbw", "285e61a87c8e96d2e73cada81e1f399c"},
      {"kbnk.nbb", "1b59f54192c44aa80dd0ce7a8dcbcb22"},
      {"kbnk.nbw", "d3d129125cc899447c7386765b369b87"},
      {"kbpk.nbb", "4cdc47fdb66f953b69e637c4bcd6b45a"},
      {"kbpk.nbw", "fa908a18169448c47b2f1c26b2db31a7"},
      {"knk.nbb", "677e2576de3d0af6aedbcc965df5d4d2"},
      {"knk.nbw", "4c12d7b3a0169b25c32b46acfb3d4cfb"},
      {"knkn.nbw", "645158ed3b0eae03b27f967cfd17b84a"},
      {"knkp.nbb", "13edabc4b8fe45d83f95e4c0125d3812"},
      {"knkp.nbw", "d2b43bd3ecb682ac9533439afccbeff3"},
      {"knnk.nbb", "55e77b1c9cf3e9969739efc443a6fb1d"},
      {"knnk.nbw", "1cfd84c85c8b2e9893c3888d8d86f121"},
      {"knpk.nbb", "ce65734fc5d0d47c2b719c2510b85b82"},
      {"knpk.nbw", "18a59bbe90f12ad829d7120237457be3"},
      {"kpk.nbb", "8b74ec78182f98fe6f86b32cf3a8e544"},
      {"kpk.nbw", "754275fe3e54f61cc2f4bb90cf9a9bdf"},
      {"kpkp.nbb", "b28c7928551aac1753a05b6b2e3f3b8d"},
      {"kpkp.nbw", "d638d0138b7bc0a98292182953c6040d"},
      {"kppk.nbb", "f30e4d0fb05023a35e685c855926cbb7"},
      {"kppk.nbw", "d140b5c11db710831d543d633b69a663"},
      {"kqbk.nbb", "4991ed48ad3b0040aa5eb42a0277e4b9"},
      {"kqbk.nbw", "4feb08dab9cf875e67644f9309aaf589"},
      {"kqk.nbb", "c97594cafea155acc81e1f9c437f4c6c"},
      {"kqk.nbw", "4d22e2d9a48f9f391b847405ca280a60"},
      {"kqkb.nbb", "27a68e43aa39559ba3fef9ced6df2ae2"},
      {"kqkb.nbw", "1cba83f652de71f6c981d069fb64bb35"},
      {"kqkn.nbb", "36730b4f220c11d7f78398810ed6a616"},
      {"kqkn.nbw", "4abfab4eed5af52210f7645cc96baa6a"},
      {"kqkp.nbb", "f8bcd713a24e10401a13d32e54021380"},
      {"kqkp.nbw", "2fe77b74132dc33aacb7b5a93acfae8b"},
      {"kqkq.nbw", "3f0af353b0ad818260aef7d56b2a5d78"},
      {"kqkr.nbb", "a802eee14f1dcce2ef17883194cf46c0"},
      {"kqkr.nbw", "2429ff09fff231039450de9f9ee687d2"},
      {"kqnk.nbb", "a8acba7bec03c55a491c2693edacd363"},
      {"kqnk.nbw", "5887bea4d4acfb6a5dee327e41351f27"},
      {"kqpk.nbb", "f0cee9b50f7c351b40ab38240b85c2e2"},
      {"kqpk.nbw", "7addc0868502f065d8946fd7d0fee066"},
      {"kqqk.nbb", "7e5e6d9d38111abf4edb4c34081675b4"},
      {"kqqk.nbw", "6745b9ad4ea0ac982d9fc2b4db127994"},
      {"kqrk.nbb", "1de03809b42dcdb70e63c480f6ad3c9d"},
      {"kqrk.nbw", "2b171c21617f65ee3c86735efec8d425"},
      {"krbk.nbb", "c556227adf775d6793ae916b8e1c79f7"},
      {"krbk.nbw", "ee71e3db3c7cf369e181cdfa24eb6d8c"},
      {"krk.nbb", "67a33cc90adaca43067ed08c9ccea386"},
      {"krk.nbw", "2d90e96edc95e729a56922e98958399a"},
      {"krkb.nbb", "b276e6f5f0cd6a3293c34ac0d7685dfb"},
      {"krkb.nbw", "e96957e27ddcd6110e5a97e2352022a6"},
      {"krkn.nbb", "2cdcc1ceecf5f0cc8790ecb0d2226722"},
      {"krkn.nbw", "63ef6d59a5bb3163bc7f37f6cb0890a8"},
      {"krkp.nbb", "b74892dbdb345564519c1038515f6b8f"},
      {"krkp.nbw", "e6848fdea557a13ec1cf8bdb7df0205e"},
      {"krkr.nbw", "9bc8cf05fc17aa2d299566a2ba6fcbd1"},
      {"krnk.nbb", "52e9668bf3034747ed9c96846c3cf5a6"},
      {"krnk.nbw", "1d3e4dfacdf08c4e5afe93fd98e3ab7a"},
      {"krpk.nbb", "85671e29dd8c9a123300f055c4a37b1e"},
      {"krpk.nbw", "7a49300ea5a69c3981446fb2f73c514b"},
      {"krrk.nbb", "7bc3d263af0d844e14c5f4a5055a41b6"},
      {"krrk.nbw", "dd1dc62050ffac32d783e5ed2144607b"},
  };
  // The reference stays valid for the rest of the program, since it points at the static map and
  // not at a copy.
  return d;
}

}  // namespace tbgen::test

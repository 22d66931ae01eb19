// Written by make_power_of_two_tables.py: the fixed-point constants of 2^f.
#pragma once

#include "runtime/wide_integer.h"

namespace power_of_two_tables {

// 2^(j/64) x 2^127, nearest.
constexpr UInt128Parts kCoarse[64] = {
    {0x8000000000000000ull, 0x0000000000000000ull}, {0x8164d1f3bc030773ull, 0x7be56527bd14def5ull},
    {0x82cd8698ac2ba1d7ull, 0x3e2a475b46520bffull}, {0x843a28c3acde4046ull, 0x1af92eca13fd1582ull},
    {0x85aac367cc487b14ull, 0xc5c95b8c2154c1b2ull}, {0x871f61969e8d1010ull, 0x3a1727c57b52a956ull},
    {0x88980e8092da8527ull, 0x5df8d76c98c67563ull}, {0x8a14d575496efd9aull, 0x080ca1d92c3680c2ull},
    {0x8b95c1e3ea8bd6e6ull, 0xfbe4628758a53c90ull}, {0x8d1adf5b7e5ba9e5ull, 0xb4c7b4968e41ad36ull},
    {0x8ea4398b45cd53c0ull, 0x2dc0144c8783d4c6ull}, {0x9031dc431466b1dcull, 0x775814a8494e87e2ull},
    {0x91c3d373ab11c336ull, 0x0fd6d8e0ae5ac9d8ull}, {0x935a2b2f13e6e92bull, 0xd339940e9d924ee7ull},
    {0x94f4efa8fef70961ull, 0x2e8afad12551de54ull}, {0x96942d3720185a00ull, 0x48ea9b683a9c22c5ull},
    {0x9837f0518db8a96full, 0x46ad23182e42f6f6ull}, {0x99e0459320b7fa64ull, 0xe43086cb34b5fcafull},
    {0x9b8d39b9d54e5538ull, 0xa2a817a2a3cc3f1full}, {0x9d3ed9a72cffb750ull, 0xde494cf050e99b0bull},
    {0x9ef5326091a111adull, 0xa0911f09ebb9fdd1ull}, {0xa0b0510fb9714fc2ull, 0x192dc79edb0fd9a9ull},
    {0xa27043030c496818ull, 0x9b7a04ef80cfdea8ull}, {0xa43515ae09e6809eull, 0x0d1db4831781e1efull},
    {0xa5fed6a9b15138eaull, 0x1cbd7f621710701bull}, {0xa7cd93b4e9653569ull, 0x9ec5b4d5039f72afull},
    {0xa9a15ab4ea7c0ef8ull, 0x541e24ec3531fa73ull}, {0xab7a39b5a93ed337ull, 0x658023b2759e0079ull},
    {0xad583eea42a14ac6ull, 0x4980a8c8f59a2ec4ull}, {0xaf3b78ad690a4374ull, 0xdf26101ccbb35033ull},
    {0xb123f581d2ac258full, 0x87d037e96d215d8eull}, {0xb311c412a9112489ull, 0x3ecf14dc798a519cull},
    {0xb504f333f9de6484ull, 0x597d89b3754abe9full}, {0xb6fd91e328d17791ull, 0x07165f0ddd541a5aull},
    {0xb8fbaf4762fb9ee9ull, 0x1b879778566b65a2ull}, {0xbaff5ab2133e45fbull, 0x74d519d24593838cull},
    {0xbd08a39f580c36beull, 0xa8811fb66d0faf7aull}, {0xbf1799b67a731082ull, 0xe815d0abcbf0b851ull},
    {0xc12c4cca66709456ull, 0x7c457d59a50087b5ull}, {0xc346ccda24976407ull, 0x20ec856128b83a42ull},
    {0xc5672a115506daddull, 0x3e2ad0c964dd9f37ull}, {0xc78d74c8abb9b15cull, 0xc13a2e3976c0277eull},
    {0xc9b9bd866e2f27a2ull, 0x80e1f92a0511697eull}, {0xcbec14fef2727c5cull, 0xf4907c8f45ebf6ddull},
    {0xce248c151f8480e3ull, 0xe235838f95f2c6edull}, {0xd06333daef2b2594ull, 0xd6d45c6559a4d502ull},
    {0xd2a81d91f12ae45aull, 0x12248e57c3de4028ull}, {0xd4f35aabcfedfa1full, 0x5921deffa6262c5bull},
    {0xd744fccad69d6af4ull, 0x39a68bb9902d3fdeull}, {0xd99d15c278afd7b5ull, 0xfe873deca3e12bacull},
    {0xdbfbb797daf23755ull, 0x3d840d5a9e29aa64ull}, {0xde60f4825e0e9123ull, 0xdd07a2d9e8466859ull},
    {0xe0ccdeec2a94e111ull, 0x065895048dd333caull}, {0xe33f8972be8a5a51ull, 0x09bfe90795980eedull},
    {0xe5b906e77c8348a8ull, 0x1e5e8f4a4edbb0edull}, {0xe8396a503c4bdc68ull, 0x791790d0ac70c7deull},
    {0xeac0c6e7dd24392eull, 0xd02d75b3706e54fbull}, {0xed4f301ed9942b84ull, 0x600d2db6a64bfb12ull},
    {0xefe4b99bdcdaf5cbull, 0x46561cf6948db913ull}, {0xf281773c59ffb139ull, 0xe8980a9cc8f47a4bull},
    {0xf5257d152486cc2cull, 0x7b9d0c7aed980fc3ull}, {0xf7d0df730ad13bb8ull, 0xfe90d496d60fb6ebull},
    {0xfa83b2db722a033aull, 0x7c25bb14315d7fcdull}, {0xfd3e0c0cf486c174ull, 0x853f3a5931e0ee03ull},
};

// (2^(j/4096) - 1) x 2^128, nearest.
constexpr UInt128Parts kFine[64] = {
    {0x0000000000000000ull, 0x0000000000000000ull}, {0x000b175effdc76baull, 0x38e31671ca939726ull},
    {0x00162f3904051fa1ull, 0x28bca9c55c31e5e0ull}, {0x0021478e11ce6504ull, 0x572dac5aa382b40full},
    {0x002c605e2e8cec50ull, 0x6d21bfc89a23a011ull}, {0x003779a95f959611ull, 0xc47530d7a7cc4de1ull},
    {0x0042936faa3d7df6ull, 0xf7b75b791115d652ull}, {0x004dadb113d9fad3ull, 0x720977f681a7456dull},
    {0x0058c86da1c09ea1ull, 0xff19d294cf2f679cull}, {0x0063e3a559473687ull, 0x5b3b6ee5203b2d6bull},
    {0x006eff583fc3cad4ull, 0xc39a17ffaf9f8d06ull}, {0x007a1b865a8c9f0aull, 0x868adee372d5ffa8ull},
    {0x0085382faef831daull, 0x93f90835f753878bull}, {0x00905554425d3d2bull, 0x0def6a9ed88b90bcull},
    {0x009b72f41a12b618ull, 0xd93e3efa3df9fcd1ull}, {0x00a6910f3b6fccfaull, 0x2e3d639dde3a3e51ull},
    {0x00b1afa5abcbed61ull, 0x29ab13ec11dc9544ull}, {0x00bcceb7707ebe1eull, 0x5da715708e564288ull},
    {0x00c7ee448ee02143ull, 0x62ca5bc26f15e341ull}, {0x00d30e4d0c483425ull, 0x695b246740721959ull},
    {0x00de2ed0ee0f4f5full, 0xca9d8bf2cdd630e5ull}, {0x00e94fd0398e06d6ull, 0x9a409d9f823e9556ull},
    {0x00f4714af41d29b9ull, 0x37e7de9b37c5a3c9ull}, {0x00ff93412315c284ull, 0xe0d1564460b0ba25ull},
    {0x010ab5b2cbd11707ull, 0x41981493821d4cd6ull}, {0x0115d89ff3a8a861ull, 0x081337ed061e4ecfull},
    {0x0120fc089ff63308ull, 0x7551739778cb5155ull}, {0x012c1fecd613aecbull, 0xefb118125174728eull},
    {0x0137444c9b5b4ed4ull, 0x95149e8976e07b6cull}, {0x01426927f52781a8ull, 0xcd33b8a1bb2d6ee7ull},
    {0x014d8e7ee8d2f12eull, 0xdc08e5da999f45c0ull}, {0x0158b4517bb882afull, 0x745b8fc18e5ca375ull},
    {0x0163da9fb33356d8ull, 0x4a66ae336dcdfa40ull}, {0x016f0169949ec9beull, 0xa69bf4e82f08d549ull},
    {0x017a28af255672e1ull, 0xf8838b85aa66d999ull}, {0x018550706ab6252eull, 0x69b85175db1e7fbdull},
    {0x019078ad6a19eeffull, 0x7100aebd406a9183ull}, {0x019ba16628de1a22ull, 0x6583f30e088518e3ull},
    {0x01a6ca9aac5f2bd9ull, 0x121c4454bd72a6e4ull}, {0x01b1f44af9f9e4dcull, 0x48c51dfb3953ab36ull},
    {0x01bd1e77170b415eull, 0x7626621eb5aaff61ull}, {0x01c8491f08f0790eull, 0x353bfdf5d6c2cac7ull},
    {0x01d37442d506ff18ull, 0xe31a22a3a2137f2full}, {0x01de9fe280ac822dull, 0x32ce13b45c4be098ull},
    {0x01e9cbfe113eec7dull, 0xc15b8c815954d615ull}, {0x01f4f8958c1c63c3ull, 0xa9d6bdb8d6682506ull},
    {0x020025a8f6a34941ull, 0x199ae447040e33c6ull}, {0x020b5338563239c3ull, 0xe49d7add73948525ull},
    {0x02168143b0280da8ull, 0x19de0756294cca9full}, {0x0221afcb09e3d8daull, 0x97f2852fa2a33044ull},
    {0x022cdece68c4eadbull, 0xa1b06e5f2cd9e2bbull}, {0x02380e4dd22acec1ull, 0x72f263b6f6f7c5d8ull},
    {0x02433e494b754b3aull, 0xd57a761d5738e08full}, {0x024e6ec0da046291ull, 0xb5f111d2ca102a33ull},
    {0x02599fb4833852adull, 0xb9008d043e8c245bull}, {0x0264d1244c719516ull, 0xd08d5ae751b204feull},
    {0x027003103b10def7ull, 0xd10ae49e2826250dull}, {0x027b357854772121ull, 0x06ed0920a33bf12bull},
    {0x0286685c9e05880aull, 0xcc364568bc4bbc2full}, {0x02919bbd1d1d7bd8ull, 0x1e22861fdef18ddcull},
    {0x029ccf99d720a059ull, 0x32eea40b289d5b88ull}, {0x02a803f2d170d50eull, 0x0fbc8c7481a304c2ull},
    {0x02b338c811703529ull, 0x1e9416ce91bef2bfull}, {0x02be6e199c811791ull, 0xc48088d19fcb573full},
};

// ln(2)^n / n! x 2^128, nearest, for n = 1 ... 9.
constexpr UInt128Parts kSeries[9] = {
    {0xb17217f7d1cf79abull, 0xc9e3b39803f2f6afull}, {0x3d7f7bff058b1d50ull, 0xde2d60dd92e6bf95ull},
    {0x0e35846b82505fc5ull, 0x99d3b15d995e96f7ull}, {0x0276556df749cee5ull, 0x39977c16a7dd58a1ull},
    {0x005761ff9e299cc4ull, 0x41c5fda69452fb0dull}, {0x000a184897c363c3ull, 0xb7a58544c3591a10ull},
    {0x0000ffe5fe2c4586ull, 0x34358a8e643ec735ull}, {0x0000162c0223a5c8ull, 0x23fd8ffe606da77cull},
    {0x000001b5253d395eull, 0x7c3da4a70e5a4ff9ull},
};

}  // namespace power_of_two_tables
